// The seconds clock and the turn ring on the manual clock.
#include "StageTest.h"

#include "Assets.h"
#include "components/UserWaitingSpinEclipse.h"
#include "components/UserWaitingTimer.h"
#include "textures/AudioSpriteSheet.h"
#include "textures/SoundEffect.h"
#include "views/stage/Blink.h"
#include "views/stage/Box.h"
#include "views/stage/Label.h"
#include "views/stage/Picture.h"
#include "views/stage/StageEvent.h"

#include <QtTest>

namespace {
// Records the slices that would sound.
class FakeSound : public SoundEffect
{
public:
    // The list belongs to the caller and must outlive this object, which writes to it whenever a
    // slice is played.
    explicit FakeSound(QList<int> *starts) : m_starts(starts) {}
    // Keeps just the start, which is enough to tell the slices of the sheet apart.
    void playSlice(int startMs, int) override { *m_starts << startMs; }
    bool isPlaying() const override { return false; }
    void stop() override {}

private:
    QList<int> *m_starts;
};

// Has to equal the start of "your_turn" in the sprite map. secondsClockCue compares it with the
// resource first, so a changed sheet fails there and not in the play counts.
constexpr int YOUR_TURN_START = 17270;

// Counts the two ways a clock reports its end separately: callbacks for the function given to
// startClock, completed for the event.
struct Counts
{
    int callbacks = 0;
    int completed = 0;
    // Whether the clock still showed when its callback ran.
    bool shownAtCallback = false;
};

// Counts the event alone; the tests raise callbacks in their own functions. The listener keeps the
// pointer, so c must stay alive for as long as the clock can fire.
Counts *listen(UserWaitingTimer *clock, Counts *c)
{
    clock->addEventListener(UserWaitingTimer::TIMER_COMPLETED, [c](StageEvent &) { ++c->completed; });
    return c;
}
} // namespace

class TestWaitingClocks : public QObject
{
    Q_OBJECT

    std::unique_ptr<ManualTime> time;
    // Depends on the manual time, so it is created after it and released before it.
    std::unique_ptr<StageFixture> stage;

    // Returns the item with its own type, so a test can create a clock and put it on the stage in
    // one expression.
    template <typename T> T *add(T *item)
    {
        (*stage)->appRoot()->addChild(item);
        return item;
    }

private slots:
    void init()
    {
        // Must be in force before the stage and the clocks start any timers.
        time = std::make_unique<ManualTime>();
        stage = std::make_unique<StageFixture>(1280, 720);
    }
    void cleanup()
    {
        // Takes the clocks and their pending calls away while the manual time still exists.
        stage.reset();
        time.reset();
    }

    // Every run of n seconds: n … 0 once a second, a blink while 5, 4 and 3
    // show, the callback at n + 1 s while still shown, then hidden and the
    // event.
    void secondsClockCountsDown_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::newRow("10 s") << 10;
        QTest::newRow("6 s") << 6;
        // A run must start above 5 to blink, so this one shows 5, 4 and 3 steadily.
        QTest::newRow("5 s: no blink") << 5;
        QTest::newRow("1 s") << 1;
    }
    void secondsClockCountsDown()
    {
        QFETCH(int, seconds);
        auto *clock = add(new UserWaitingTimer);
        QVERIFY(!clock->isVisible());
        Counts c;
        listen(clock, &c);
        clock->startClock(seconds, [&c, clock] {
            ++c.callbacks;
            c.shownAtCallback = clock->isVisible();
        });
        // Pass k looks at the clock k seconds after the start. With 10 s the label reads 10 - k
        // and the blink covers k = 5 to 7; the last pass adds 999 ms, which leaves the time 1 ms
        // short of 11 s.
        for (int k = 0; k <= seconds; ++k) {
            QVERIFY(clock->isVisible());
            QCOMPARE(clock->timeSecondLabel->text(), QString::number(seconds - k));
            const int shown = seconds - k;
            QCOMPARE(clock->isBlinking(), seconds > 5 && shown <= 5 && shown >= 3);
            QCOMPARE(c.callbacks, 0);
            Clock::advance(k < seconds ? 1000 : 999);
        }
        QCOMPARE(c.callbacks, 0);
        Clock::advance(1);
        QCOMPARE(c.callbacks, 1);
        // The callback runs before the clock hides itself, so code called from it can still find
        // the clock on screen.
        QVERIFY(c.shownAtCallback);
        QCOMPARE(c.completed, 1);
        QVERIFY(!clock->isVisible());
        QVERIFY(!clock->isBlinking());
        // The blink works on the alpha of the star's parent; it must end at full, or the next run
        // would start faded.
        QCOMPARE(clock->starImage->parentDisplay()->alpha(), 1.0);
        // Long after the end, neither the callback nor the event may come a second time.
        Clock::advance(30000);
        QCOMPARE(c.callbacks, 1);
        QCOMPARE(c.completed, 1);
    }

    // The turn clocks decide when the app moves for the player: their calls
    // run on precise timers.
    void turnClocksArePrecise()
    {
        auto *clock = add(new UserWaitingTimer);
        auto *ring = add(new UserWaitingSpinEclipse);
        clock->startClock(10, {});
        ring->startClock(30, {});
        // The two classes are cast to QObject because a braced list needs a single element type.
        for (QObject *owner : {static_cast<QObject *>(clock), static_cast<QObject *>(ring)}) {
            const auto calls = owner->findChildren<DelayedCall *>(Qt::FindDirectChildrenOnly);
            // Without this check a clock that had no delayed calls would pass, as the loop below
            // would have nothing to test.
            QVERIFY(!calls.isEmpty());
            // Calls that are not pending are let through, since they have no timer running.
            for (const DelayedCall *call : calls)
                QVERIFY2(!call->isPending() || call->isPrecise(), owner->metaObject()->className());
        }
    }

    void secondsClockOfNoTimeNeverEnds_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::newRow("0") << 0;
        QTest::newRow("-3") << -3;
    }
    void secondsClockOfNoTimeNeverEnds()
    {
        QFETCH(int, seconds);
        auto *clock = add(new UserWaitingTimer);
        Counts c;
        listen(clock, &c);
        clock->startClock(seconds, [&c] { ++c.callbacks; });
        // A minute without an end: a clock given 0 or -3 stays visible with that number on it
        // until stopClock is called.
        Clock::advance(60000);
        QVERIFY(clock->isVisible());
        QCOMPARE(clock->timeSecondLabel->text(), QString::number(seconds));
        QCOMPARE(c.callbacks, 0);
        QCOMPARE(c.completed, 0);
        clock->stopClock();
        QVERIFY(!clock->isVisible());
    }

    // Stopping drops the callback and the event; restarting keeps only the
    // new callback, timed from the restart.
    void secondsClockStopAndRestart()
    {
        auto *clock = add(new UserWaitingTimer);
        Counts c;
        listen(clock, &c);
        int first = 0, second = 0;
        clock->startClock(10, [&first] { ++first; });
        // At 6 s the label shows 4, so the stop falls in the middle of the blink and has to end
        // that too.
        Clock::advance(6000);
        QVERIFY(clock->isBlinking());
        clock->stopClock();
        QVERIFY(!clock->isVisible());
        QVERIFY(!clock->isBlinking());
        // Goes well past 11 s, where the stopped run would have called back.
        Clock::advance(20000);
        QCOMPARE(first, 0);
        QCOMPARE(c.completed, 0);

        clock->startClock(10, [&first] { ++first; });
        Clock::advance(4000);
        clock->startClock(3, [&second] { ++second; });
        QCOMPARE(clock->timeSecondLabel->text(), QString("3"));
        // The new run of 3 s ends 4 s after the restart, so at 3999 ms nothing may have been
        // called.
        Clock::advance(3999);
        QCOMPARE(second, 0);
        Clock::advance(1);
        QCOMPARE(second, 1);
        QCOMPARE(c.completed, 1);
        // The run that was replaced would have ended 11 s after its own start; this passes that
        // moment and shows that it was dropped.
        Clock::advance(20000);
        QCOMPARE(first, 0);
        QCOMPARE(c.completed, 1);
    }

    void secondsClockCue_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<bool>("cue");
        QTest::addColumn<int>("played");
        QTest::newRow("with the flag") << 10 << true << 1;
        QTest::newRow("without it") << 10 << false << 0;
        // A clock without time makes no sound even when the flag is set.
        QTest::newRow("no time") << 0 << true << 0;
    }
    void secondsClockCue()
    {
        QFETCH(int, seconds);
        QFETCH(bool, cue);
        QFETCH(int, played);
        QList<int> starts;
        QFile map(":/sounds/sprite.json");
        QVERIFY(map.open(QIODevice::ReadOnly));
        const QJsonObject sheet = QJsonDocument::fromJson(map.readAll()).object().value("spritemap").toObject();
        QCOMPARE(sheet.value("your_turn").toObject().value("start").toInt(), YOUR_TURN_START);
        AudioSpriteSheet sprite(std::make_unique<FakeSound>(&starts), nullptr, sheet);
        // Assets is handed the address of a local object, so it has to be cleared before this
        // function returns.
        Assets::setAudioSpriteSheets(&sprite);
        // Sound must be on, or a count of zero could come from muting and not from the flag.
        CData::mute = false;
        auto *clock = add(new UserWaitingTimer);
        clock->startClock(seconds, {}, cue);
        // Covers the whole run of 10 s and its end at 11 s, so a cue at any moment of it is
        // counted.
        Clock::advance(12000);
        // Stands before the comparisons because a failing QCOMPARE returns at once and would leave
        // Assets with a pointer to a destroyed sheet.
        Assets::setAudioSpriteSheets(nullptr);
        QCOMPARE(starts.count(YOUR_TURN_START), played);
        // The total must equal the cue count, so a different slice played by the clock also fails.
        QCOMPARE(starts.size(), played);
    }

    void gradientColours_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<quint32>("rgb");
        // Steps run down from 100 at the start of a turn. The colour goes from dark green to
        // yellow at about 67 by raising red and green, then loses its green until it is pure red
        // at 33 and stays so down to 0.
        QTest::newRow("100") << 100 << 0x008000u;
        QTest::newRow("90") << 90 << 0x4DA600u;
        QTest::newRow("67 about yellow") << 67 << 0xFCFE00u;
        QTest::newRow("60") << 60 << 0xFFCC00u;
        QTest::newRow("40") << 40 << 0xFF3300u;
        QTest::newRow("33") << 33 << 0xFF0000u;
        QTest::newRow("0") << 0 << 0xFF0000u;
    }
    void gradientColours()
    {
        QFETCH(int, step);
        QFETCH(quint32, rgb);
        QCOMPARE(UserWaitingSpinEclipse::gradientColor(step), rgb);
    }

    // A 30 s ring: a colour step every 0.3 s, the blink from 18 s to 27 s,
    // the callback at 32 s, shown until stopped; a restart is green again.
    void ringOfThirtySeconds()
    {
        auto *ring = add(new UserWaitingSpinEclipse);
        QVERIFY(!ring->isVisible());
        int called = 0;
        ring->startClock(30, [&called] { ++called; });
        QVERIFY(ring->isVisible());
        // In the first half of the turn both halves show and the mask works on the right one,
        // while the left is still whole.
        QVERIFY(ring->isRightHalfShown() && ring->isRightHalfMasked());
        QVERIFY(ring->isLeftHalfShown() && !ring->isLeftHalfMasked());
        QCOMPARE(ring->fillColorRight, 0x008000u);

        // The colour of step s is given at (101 - s) x 0.3 s.
        struct At
        {
            qint64 ms;
            quint32 rgb;
        };
        // Step 90 comes at (101 - 90) x 0.3 = 3.3 s, step 60 at 12.3 s, step 40 at 18.3 s and step
        // 33 at 20.4 s. At 30 s the ring is at step 1, still red.
        const At colours[] = {{300, 0x008000},   {3300, 0x4DA600},  {12300, 0xFFCC00},
                              {18300, 0xFF3300}, {20400, 0xFF0000}, {30000, 0xFF0000}};
        qint64 now = 0;
        for (const At &at : colours) {
            // The table holds times from the start of the run, while advance takes a distance, so
            // the time already passed is subtracted.
            Clock::advance(at.ms - now);
            now = at.ms;
            QCOMPARE(ring->fillColorRight, at.rgb);
            QCOMPARE(ring->fillColorLeft, at.rgb);
        }

        // Restarts a ring that is fully red and past its blink, without stopping it first; the
        // times below count from here.
        ring->startClock(30, [&called] { ++called; });
        now = 0;
        // Moves to a time counted from the restart. The times must not go backwards.
        auto to = [&now](qint64 ms) {
            Clock::advance(ms - now);
            now = ms;
        };
        // The mask turns over 32 s, the 30 s given plus 2 more, so half a turn falls at 16 s,
        // between this check and the one at 16.1 s.
        to(15900);
        QVERIFY(ring->isRightHalfShown());
        QVERIFY(ring->maskRotation() > 0);
        to(16100);
        // Past half a turn the left half carries the mask.
        QVERIFY(ring->maskRotation() < 0);
        QVERIFY(!ring->isRightHalfShown() && !ring->isRightHalfMasked());
        QVERIFY(ring->isLeftHalfShown() && ring->isLeftHalfMasked());
        to(17900);
        QVERIFY(!ring->isBlinking());
        to(18000);
        QVERIFY(ring->isBlinking());
        to(26900);
        QVERIFY(ring->isBlinking());
        to(27000);
        QVERIFY(!ring->isBlinking());
        // The blink changes the alpha of the halves, so it must leave them fully opaque.
        QCOMPARE(ring->eclipse_left->alpha(), 1.0);
        to(31990);
        QCOMPARE(called, 0);
        to(32000);
        QCOMPARE(called, 1);
        // Unlike the seconds clock, the ring does not hide itself at its end; it stays visible and
        // red until stopClock, and the callback is not repeated.
        to(60000);
        QCOMPARE(called, 1);
        QVERIFY(ring->isVisible());
        QCOMPARE(ring->fillColorRight, 0xFF0000u);

        ring->stopClock();
        QVERIFY(!ring->isVisible());
        QVERIFY(!ring->isRightHalfShown() && !ring->isLeftHalfShown());
        // The mask must be back at zero, or the next run would begin with part of the ring already
        // gone.
        QCOMPARE(ring->maskRotation(), 0.0);
        // Started without a callback, which startClock allows.
        ring->startClock(30);
        QCOMPARE(ring->fillColorRight, 0x008000u);
        QVERIFY(!ring->isBlinking());
    }

    void ringRestartAndNoTime()
    {
        auto *ring = add(new UserWaitingSpinEclipse);
        int first = 0, second = 0;
        ring->startClock(10, [&first] { ++first; });
        Clock::advance(5000);
        ring->startClock(5, [&second] { ++second; });
        // A ring of 5 s calls back 2 s after its time, 7 s from the restart. The first run,
        // started 5 s earlier with 10 s, would have ended at that same moment, so the separate
        // counters are needed to tell the two apart.
        Clock::advance(6999);
        QCOMPARE(second, 0);
        Clock::advance(1);
        QCOMPARE(second, 1);
        Clock::advance(20000);
        QCOMPARE(first, 0);

        // As with the seconds clock, no time means no end: the ring stays up without calling back.
        for (int seconds : {0, -3}) {
            int called = 0;
            ring->startClock(seconds, [&called] { ++called; });
            Clock::advance(60000);
            QVERIFY(ring->isVisible());
            QCOMPARE(called, 0);
        }
        ring->stopClock();
        // After the stop nothing of the ring may remain scheduled, neither colour steps nor the
        // blink nor the final call.
        QCOMPARE(Clock::pendingCount(), 1); // the frame clock's own tick
    }

    // Saves a picture of the clocks for each screen size, to be judged by eye; the blink state is
    // the one thing checked by the code.
    void looks()
    {
        for (const LookScreen &sc : TABLE_LOOK_SCREENS) {
            // Released first, because assigning the new stage directly would build it while the
            // old one still existed.
            stage.reset();
            stage = std::make_unique<StageFixture>(sc.w, sc.h);
            // Read again for each screen once its stage exists, so that the positions and the
            // saved area match that screen.
            const qreal r = CData::ratio;
            addCloth(stage->stage.get());
            auto *clock = add(new UserWaitingTimer);
            clock->setPos(20 * r, 23 * r);
            auto *blinking = add(new UserWaitingTimer);
            blinking->setPos(80 * r, 23 * r);
            QList<UserWaitingSpinEclipse *> rings;
            for (int i = 0; i < 3; ++i) {
                rings << add(new UserWaitingSpinEclipse);
                rings.last()->setPos((140 + i * 100) * r, 0);
            }
            // At the picture: green at 2 s, yellow at 11 s, red at 22 s; the
            // clocks at 8 and at 4, blinking.
            rings[2]->startClock(30);
            // The starts are staggered so that one moment shows different phases. By the picture
            // 11 + 5 + 4 + 2 = 22 s have passed: the rings have run 22, 11 and 2 s, the blinking
            // clock 6 s and so shows 4, and the other clock 2 s and shows 8.
            Clock::advance(11000);
            rings[1]->startClock(30);
            Clock::advance(5000);
            blinking->startClock(10);
            Clock::advance(4000);
            rings[0]->startClock(30);
            clock->startClock(10);
            Clock::advance(2000);
            // Sets the fade to three quarters of its length, so the picture catches the blink at
            // the same point each time.
            blinking->fader->setCurrentTime(UserWaitingTimer::BLINK_FADE_MS * 3 / 4);
            QVERIFY(blinking->isBlinking());
            const QRect box(0, 0, int(460 * r), int(100 * r));
            saveShot(stage->stage.get(), QString("table-clocks-%1").arg(sc.name), box);
        }
    }
};

QTEST_MAIN(TestWaitingClocks)
#include "tst_waitingclocks.moc"
