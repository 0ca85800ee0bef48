/*
 * Checks when AudioSpriteSheet starts, stops, drops or delays cues, with a hand-driven clock and
 * an output that only keeps a log. Each test asks the player for cues, moves time with
 * Clock::advance() and compares the log of "start@time" entries, so "13978@400" means the slice at
 * 13978 ms began when the clock read 400. The fake output never ends a slice by itself, so an
 * ending comes either from the player's timer through stop() or from the test through finish().
 * That lets the tests separate the player's own idea of being busy from what the output reports.
 */
#include "CData.h"
#include "support/Clock.h"
#include "textures/AudioSpriteSheet.h"
#include "textures/SoundEffect.h"

#include <QtTest>

namespace {
// Records what would sound. A slice "sounds" from playSlice() until stop()
// or until the test ends it early with finish().
class FakeSound : public SoundEffect
{
public:
    // The duration is only noted. Nothing here ends the slice after it, so a player that forgot to
    // call stop() would stay audible and fail the tests.
    void playSlice(int startMs, int durationMs) override
    {
        log << QStringLiteral("%1@%2").arg(startMs).arg(Clock::nowMs());
        last = durationMs;
        playing = true;
    }
    bool isPlaying() const override { return playing; }
    void stop() override
    {
        playing = false;
        stops << Clock::nowMs();
    }
    // Ends the sound without an entry in stops, which therefore holds only the stops the player
    // asked for.
    void finish() { playing = false; }

    QStringList log;
    QList<qint64> stops;
    int last = 0;
    bool playing = false;
};

// Positions and lengths in milliseconds within one sound file. sound_an covers 9807 to 10142, for
// example.
QJsonObject sheet()
{
    auto cue = [](int start, int duration) { return QJsonObject{{"start", start}, {"duration", duration}}; };
    return {{"sound_an", cue(9807, 335)},   {"sound_boc", cue(10342, 138)}, {"sound_danh", cue(10679, 116)},
            {"your_turn", cue(17270, 542)}, {"u", cue(13978, 470)}};
}
} // namespace

class TestAudioSpriteSheet : public QObject
{
    Q_OBJECT
    FakeSound *sound = nullptr;
    // Owns the fake output; sound merely points at it and is valid until cleanup() resets the
    // player.
    std::unique_ptr<AudioSpriteSheet> player;

private slots:
    void init()
    {
        // Set before the player is built, so that it meets the manual clock from the start. The
        // expected times count from 0 in each test.
        Clock::setManual(true);
        CData::mute = false;
        auto s = std::make_unique<FakeSound>();
        sound = s.get();
        player = std::make_unique<AudioSpriteSheet>(std::move(s), nullptr, sheet());
    }
    void cleanup()
    {
        player.reset();
        CData::mute = false;
        Clock::setManual(false);
    }

    void playsACueForItsDuration()
    {
        player->play("sound_an");
        QCOMPARE(sound->log, QStringList({"9807@0"}));
        QVERIFY(player->isBusy());
        // One millisecond short of the cue's 335, then exactly on it: the stop must come neither
        // early nor late.
        Clock::advance(334);
        QVERIFY(sound->isPlaying());
        Clock::advance(1);
        QVERIFY(!sound->isPlaying());
        QCOMPARE(sound->stops, QList<qint64>({335}));
        QVERIFY(!player->isBusy());
    }

    // Covers forced cues too: one that was merely waiting would show up within the 5000 ms.
    void muteSilencesEverything()
    {
        CData::mute = true;
        player->play("sound_an");
        player->play("your_turn", true);
        player->playList({"sound_an", "u"});
        player->playList({"u"});
        Clock::advance(5000);
        QVERIFY(sound->log.isEmpty());
    }

    void busyRules_data()
    {
        QTest::addColumn<QString>("second");
        QTest::addColumn<QStringList>("expected");
        // sound_an plays from 0 to 335; a second request comes at 100.
        QTest::newRow("plain cue dropped") << "play:u" << QStringList({"9807@0"});
        QTest::newRow("list dropped") << "list:u,sound_boc" << QStringList({"9807@0"});
        QTest::newRow("one-cue list dropped") << "list:u" << QStringList({"9807@0"});
        // Retries every 0.3 s: at 100 busy, at 400 idle.
        QTest::newRow("forced cue waits") << "force:u" << QStringList({"9807@0", "13978@400"});
    }
    void busyRules()
    {
        QFETCH(QString, second);
        QFETCH(QStringList, expected);
        player->play("sound_an");
        Clock::advance(100);
        // "list:u,sound_boc" splits into the kind "list" and the names u and sound_boc.
        const QString kind = second.section(':', 0, 0);
        const QStringList names = second.section(':', 1).split(',');
        if (kind == "play")
            player->play(names[0]);
        else if (kind == "force")
            player->play(names[0], true);
        else
            player->playList(names);
        // Long enough for the forced cue to start at 400 and end at 870, and for a request that
        // was queued instead of dropped to show itself.
        Clock::advance(3000);
        QCOMPARE(sound->log, expected);
        QVERIFY(!player->isBusy());
    }

    // The unknown name takes no time: sound_danh starts at 138, right after sound_boc, and u at
    // 138 + 116 = 254. The clock stops exactly at the total of 724, where the player must already
    // be idle.
    void listPlaysEachCueInFullThenGoesIdle()
    {
        player->playList({"sound_boc", "missing", "sound_danh", "u"});
        QVERIFY(player->isListPlaying());
        Clock::advance(138 + 116 + 470);
        QCOMPARE(sound->log, QStringList({"10342@0", "10679@138", "13978@254"}));
        QVERIFY(!player->isBusy());
        QVERIFY(!player->isListPlaying());
    }

    void listsWithUnknownNames_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("unknown then known") << QStringList({"nope", "sound_an"}) << QStringList({"9807@0"});
        QTest::newRow("one unknown") << QStringList({"nope"}) << QStringList();
        QTest::newRow("two unknown") << QStringList({"nope", "nada"}) << QStringList();
        QTest::newRow("empty") << QStringList() << QStringList();
    }
    // A list without a single known name must not leave the player busy, or later plain cues would
    // be dropped.
    void listsWithUnknownNames()
    {
        QFETCH(QStringList, names);
        QFETCH(QStringList, expected);
        player->playList(names);
        Clock::advance(1000);
        QCOMPARE(sound->log, expected);
        QVERIFY(!player->isBusy());
        // Idle again: a later cue plays at once.
        player->play("u");
        QCOMPARE(sound->log.size(), expected.size() + 1);
    }

    void forcedCueDuringAListWaitsForItsEnd()
    {
        player->playList({"sound_boc", "sound_danh"}); // 0..138, 138..254
        Clock::advance(50);
        player->play("your_turn", true);
        Clock::advance(2000);
        // The list ends at 254; the forced cue's next test after that is at 350.
        QCOMPARE(sound->log, QStringList({"10342@0", "10679@138", "17270@350"}));
    }

    // Both cues are asked for at 0 and retry every 300 ms. At 300 sound_an still plays; at 600 u
    // starts and runs to 1070, so sound_boc finds the player busy at 600 and 900 and starts at
    // 1200.
    void forcedCuesWaitingTogetherTakeTurns()
    {
        player->play("sound_an");
        player->play("u", true);
        player->play("sound_boc", true);
        Clock::advance(3000);
        QCOMPARE(sound->log.size(), 3);
        QCOMPARE(sound->log[1], QString("13978@600"));
        // Each waited on its own; neither was cut by the other's timer.
        QCOMPARE(sound->log[2], QString("10342@1200"));
    }

    // The output falls silent at 100, but the timer of your_turn is still due at 542. The new cue
    // starts at 150 and must last its full 470 ms, so the only stop allowed is at 620.
    void staleEndTimerNeverCutsTheNextCue()
    {
        player->play("your_turn"); // its end timer is due at 542
        Clock::advance(100);
        sound->finish(); // the output ended early
        player->play("u", true);
        // The previous cue has not formally ended: 50 ms grace, then it starts.
        Clock::advance(50);
        QCOMPARE(sound->log, QStringList({"17270@0", "13978@150"}));
        // The clock now reads 550, eight past the old deadline and 70 before the new cue's end.
        Clock::advance(400); // past 542, the old cue's end
        QVERIFY2(sound->isPlaying(), "the earlier cue's timer stopped the new one");
        QVERIFY(sound->stops.isEmpty());
        Clock::advance(70); // 150 + 470
        QVERIFY(!sound->isPlaying());
        QCOMPARE(sound->stops, QList<qint64>({620}));
    }

    void listAfterAnEarlyEndedCueStillPlays()
    {
        player->play("your_turn");
        Clock::advance(100);
        sound->finish();
        player->playList({"sound_boc", "sound_danh"});
        Clock::advance(2000);
        // Both cues play, one after the other, and the player returns to idle.
        QCOMPARE(sound->log.size(), 3);
        // Only the slice and its order are checked, since the start times after an early end are
        // not part of this rule.
        QVERIFY(sound->log[1].startsWith("10342@"));
        QVERIFY(sound->log[2].startsWith("10679@"));
        QVERIFY(!player->isBusy());
    }
};

QTEST_GUILESS_MAIN(TestAudioSpriteSheet)
#include "tst_audiospritesheet.moc"
