// The lucky-gift wheel and the reward dialog: the ring's cells and groups,
// blank cells, spins stepped on the manual clock (step counts, lighting,
// the end on the picked cell), the spin button's request, a wheel taken off
// mid-spin; the reward dialog with and without its experience line.
#include "LobbySends.h"
#include "StageTest.h"

#include "Assets.h"
#include "CData.h"
#include "CPopUp.h"
#include "V.h"
#include "components/LuckyGiftItem.h"
#include "components/MobileAutoSizeButton.h"
#include "components/MobileImageButton.h"
#include "views/LuckyGiftTableView.h"
#include "views/RewardDialog.h"
#include "views/stage/HGroup.h"
#include "views/stage/Label.h"
#include "views/stage/Picture.h"
#include "views/stage/StageEvent.h"
#include "views/stage/VGroup.h"

#include <QJsonArray>
#include <QtTest>

namespace {
// Names repeat ("lost" stands in seven of the 22 cells), so a cell is told apart by its index and
// never by its name. The list runs in ring order, which lets ring() compare entry i with cell i.
const QStringList kNames{"100k", "lost", "200k", "100k", "500k", "lost", "1m",   "100k", "lost", "200k", "2m",
                         "lost", "100k", "500k", "lost", "200k", "1m",   "lost", "100k", "200k", "lost", "500k"};

// Wraps each name as {"name": n}, the shape that bindItems() is fed in these tests. The order is
// kept and nothing is padded or cut, so a short or long list reaches the wheel as it is.
QJsonArray rewards(const QStringList &names)
{
    QJsonArray out;
    for (const QString &n : names)
        out.append(QJsonObject{{"name", n}});
    return out;
}
} // namespace

// Each test runs on a fresh manual clock, stage and request recorder. Spins move only when a test
// calls Clock::advance(), so step counts are exact and no test waits in real time.
class TestLuckyGift : public QObject
{
    Q_OBJECT
    std::unique_ptr<ManualTime> time;
    std::unique_ptr<StageFixture> stage;
    std::unique_ptr<LobbySends> sends;

    // Binds the rewards before the wheel goes on the pop-up stack. The pointer returned is not for
    // the test to delete: cleanup() takes the wheel off the stack.
    LuckyGiftTableView *openWheel(const QStringList &names = kNames)
    {
        auto *wheel = new LuckyGiftTableView;
        wheel->bindItems(rewards(names));
        CPopUp::addAndShowPopUp(wheel);
        return wheel;
    }
    // The cells sit in four separate groups, so their own positions can't be compared with each
    // other. Mapping the centre into the wheel's coordinates gives one common frame.
    static QPointF centreOf(LuckyGiftTableView *wheel, int index)
    {
        LuckyGiftItem *cell = wheel->cellAt(index);
        return cell->mapToItem(wheel, cell->boundingRect().center());
    }
    // Adds up the booleans, each lit cell counting as 1. A result of 1 shows both that a cell is
    // lit and that the step before left no other cell lit.
    static int litCount(LuckyGiftTableView *wheel)
    {
        int n = 0;
        for (int i = 0; i < LuckyGiftTableView::CELLS; ++i)
            n += wheel->cellAt(i)->isLit();
        return n;
    }

private slots:
    // The clock comes first, so the stage and whatever is opened on it start on manual time.
    // QtTest calls this before every data row too, so no row starts with another row's lit cell.
    void init()
    {
        time = std::make_unique<ManualTime>();
        stage = std::make_unique<StageFixture>(1280, 720);
        sends = std::make_unique<LobbySends>();
    }
    // Pop-ups leave while the stage and the recorder still stand, then the fixtures go in the
    // reverse of the order in which init() made them. Objects given to deleteLater() would
    // otherwise wait for an event loop, so the last line deletes them now, before the next test
    // builds its stage.
    void cleanup()
    {
        CPopUp::removeAllPopUp();
        V::hideLoadingDialog();
        sends.reset();
        stage.reset();
        time.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Clockwise from the top left: the top row, the right column downwards,
    // the bottom row from right to left, the left column upwards.
    void ring()
    {
        // The counts are 9 on top (0 to 8), 2 on the right (9, 10), 9 at the bottom (11 to 19) and
        // 2 on the left (20, 21), together 22.
        LuckyGiftTableView *wheel = openWheel();
        for (int i = 0; i < 22; ++i)
            QCOMPARE(wheel->cellAt(i)->rewardName(), kNames.at(i));
        for (int i = 1; i <= 8; ++i) {
            QCOMPARE(centreOf(wheel, i).y(), centreOf(wheel, 0).y());
            QVERIFY(centreOf(wheel, i).x() > centreOf(wheel, i - 1).x());
        }
        // Starts from cell 8, the top right corner, which belongs to the top row. Cells 9 and 10
        // must keep its x and each lie lower than the one before.
        for (int i : {9, 10}) {
            QCOMPARE(centreOf(wheel, i).x(), centreOf(wheel, 8).x());
            QVERIFY(centreOf(wheel, i).y() > centreOf(wheel, i - 1).y());
        }
        QCOMPARE(centreOf(wheel, 11).x(), centreOf(wheel, 8).x()); // rightmost of the bottom row
        QCOMPARE(centreOf(wheel, 19).x(), centreOf(wheel, 0).x()); // leftmost
        for (int i = 12; i <= 19; ++i) {
            QCOMPARE(centreOf(wheel, i).y(), centreOf(wheel, 11).y());
            QVERIFY(centreOf(wheel, i).x() < centreOf(wheel, i - 1).x());
        }
        // The left column closes the ring between the corners 19 and 0. Going up from 19 comes 20,
        // then 21, then 0, so y must shrink in that order.
        QCOMPARE(centreOf(wheel, 20).x(), centreOf(wheel, 0).x());
        QVERIFY(centreOf(wheel, 20).y() > centreOf(wheel, 21).y()); // 20 lower, 21 upper
        QVERIFY(centreOf(wheel, 21).y() > centreOf(wheel, 0).y());
        QVERIFY(centreOf(wheel, 20).y() < centreOf(wheel, 19).y());
        // The four groups hold them in display order.
        QCOMPARE(wheel->topGroup->numChildren(), 9);
        // A group lays its children out from the top or the left, while the ring runs upwards on
        // the left and leftwards at the bottom. There the display order is the reverse of the
        // index order: 19 is the first child of the bottom group, and 21 stands before 20 in the
        // left one.
        QCOMPARE(wheel->rightGroup->displayChildren(), (QList<DisplayObject *>{wheel->cellAt(9), wheel->cellAt(10)}));
        QCOMPARE(wheel->bottomGroup->displayChildren().first(), wheel->cellAt(19));
        QCOMPARE(wheel->leftGroup->displayChildren(), (QList<DisplayObject *>{wheel->cellAt(21), wheel->cellAt(20)}));
        // Cells: 62 × 62 with the picture inset by 4; the frame 1 wide while dark.
        const qreal r = CData::ratio;
        // Sizes scale with CData::ratio. The picture loses the inset of 4 on both sides: 62 - 2 *
        // 4 = 54. The dark frame is compared with a plain 1, without the ratio.
        LuckyGiftItem *cell = wheel->cellAt(4);
        QCOMPARE(cell->size(), QSizeF(62 * r, 62 * r));
        QCOMPARE(cell->picture->pos(), QPointF(4 * r, 4 * r));
        QCOMPARE(cell->picture->width(), 54 * r);
        QVERIFY(cell->picture->hasSource());
        QCOMPARE(cell->strokeWeight(), 1.0);
        // Before the first spin no cell is running or lit, and both indexes say so with -1.
        QCOMPARE(wheel->runningIndex(), -1);
        QCOMPARE(wheel->litIndex(), -1);
        QVERIFY(wheel->banner->hasSource());
    }

    // Always 22 cells: missing entries and unknown names blank, extra ones ignored.
    void blankCells()
    {
        // Three names for 22 cells: 0 and 2 are known, "jackpot" is unknown, and 3 to 21 get no
        // entry. The number of cells must not follow the length of the list, since the spin counts
        // on a ring of 22.
        LuckyGiftTableView *wheel = openWheel({"100k", "jackpot", "2m"});
        QCOMPARE(wheel->topGroup->numChildren() + wheel->rightGroup->numChildren() + wheel->bottomGroup->numChildren() +
                     wheel->leftGroup->numChildren(),
                 22);
        QVERIFY(wheel->cellAt(0)->picture->hasSource());
        QVERIFY(!wheel->cellAt(1)->picture->hasSource());
        QVERIFY(wheel->cellAt(2)->picture->hasSource());
        for (int i = 3; i < 22; ++i)
            QVERIFY(!wheel->cellAt(i)->picture->hasSource());
        // A blank cell takes part in the spin.
        wheel->targetIndex = 15;
        bool done = false;
        QVERIFY(wheel->startDraw([&] { done = true; }));
        // From a fresh wheel, cell 15 takes one full lap and 15 more steps: 22 + 15 = 37. Cell 15
        // is blank here, so a spin may also end on a cell with no picture.
        Clock::advance(37 * LuckyGiftTableView::STEP_MS);
        QVERIFY(done);
        QCOMPARE(wheel->litIndex(), 15);
        // Binds 24 names to the wheel already open. Entries 22 and 23 are dropped, so cell 21
        // holds "500k" and not "2m", and cellAt(22) gives null. The lit cell outlives the new
        // binding.
        wheel->bindItems(rewards(kNames + QStringList{"2m", "2m"}));
        QCOMPARE(wheel->cellAt(21)->rewardName(), QString("500k"));
        QVERIFY(!wheel->cellAt(22));
        QCOMPARE(wheel->litIndex(), 15);
    }

    // A spin runs to the end of the lap and then on to its target, so it takes 22 - from + target
    // steps, with from = 0 on a new wheel. To 5 that is 27, from 5 to 3 it is 20, and from 3 to 3
    // it is 22. The extremes are 21 to 0 with 1 step and 0 to 21 with 43.
    void spins_data()
    {
        QTest::addColumn<QList<int>>("targets");
        QTest::addColumn<QList<int>>("steps");
        QTest::newRow("5, then 3, then 3") << QList<int>{5, 3, 3} << QList<int>{27, 20, 22};
        QTest::newRow("5 twice: a full lap") << QList<int>{5, 5} << QList<int>{27, 22};
        QTest::newRow("the ends") << QList<int>{21, 0, 21} << QList<int>{43, 1, 43};
        QTest::newRow("first to 0") << QList<int>{0, 11} << QList<int>{22, 33};
    }
    // A step every 0.05 s, one lit cell all the way, the callback on the picked cell.
    void spins()
    {
        QFETCH(QList<int>, targets);
        QFETCH(QList<int>, steps);
        // One wheel serves the whole row, because each spin starts from the cell where the last
        // one stopped. A new wheel for each target would start at 0 every time.
        LuckyGiftTableView *wheel = openWheel();
        const qreal r = CData::ratio;
        for (int k = 0; k < targets.size(); ++k) {
            wheel->targetIndex = targets[k];
            int calls = 0;
            QVERIFY(wheel->startDraw([&] { ++calls; }));
            QVERIFY(!wheel->okButton->isEnabled());
            QCOMPARE(litCount(wheel), 1);
            // Stops one step short of the end, so a callback that comes a step early fails here.
            // The step after the loop must then bring it, which pins the count from both sides.
            for (int s = 1; s < steps[k]; ++s) {
                Clock::advance(LuckyGiftTableView::STEP_MS);
                QCOMPARE(litCount(wheel), 1);
                QCOMPARE(calls, 0);
            }
            Clock::advance(LuckyGiftTableView::STEP_MS);
            QCOMPARE(calls, 1);
            QCOMPARE(wheel->stepsOfLastSpin(), steps[k]);
            QCOMPARE(wheel->litIndex(), targets[k]);
            // The lit frame is 4 wide times the ratio, against 1 for a dark one.
            QCOMPARE(wheel->cellAt(targets[k])->strokeWeight(), 4 * r);
            QCOMPARE(litCount(wheel), 1);
            // Ten more steps after the end show that the timer chain has stopped: a step still
            // pending would move the light or call back again.
            Clock::advance(10 * LuckyGiftTableView::STEP_MS);
            QCOMPARE(calls, 1);
        }
    }

    // Checks the time in milliseconds instead of steps: 27 steps of 50 ms make 1350, so nothing is
    // done at 1349 and the next millisecond ends the spin. Cell 0 is lit at once by startDraw(),
    // before any time passes.
    void firstSpinTakesItsTime()
    {
        LuckyGiftTableView *wheel = openWheel();
        wheel->targetIndex = 5;
        bool done = false;
        wheel->startDraw([&] { done = true; });
        QCOMPARE(wheel->litIndex(), 0);
        Clock::advance(1349);
        QVERIFY(!done);
        Clock::advance(1);
        QVERIFY(done);
        QCOMPARE(wheel->litIndex(), 5);
    }

    // startDraw() returns false for a target outside 0 to 21 and leaves runningIndex at -1. While
    // a spin runs, a second call is refused too, and its callback is dropped. Without that, two
    // chains of steps would move the same light. The first spin still ends on time: 22 + 8 = 30
    // steps.
    void guards()
    {
        LuckyGiftTableView *wheel = openWheel();
        for (int bad : {-1, 22, 1000}) {
            wheel->targetIndex = bad;
            QVERIFY(!wheel->startDraw([] { QFAIL("no spin"); }));
        }
        QCOMPARE(wheel->runningIndex(), -1);
        wheel->targetIndex = 8;
        int calls = 0;
        QVERIFY(wheel->startDraw([&] { ++calls; }));
        QVERIFY(!wheel->startDraw([] { QFAIL("a second chain"); }));
        Clock::advance(30 * LuckyGiftTableView::STEP_MS);
        QCOMPARE(calls, 1);
        QCOMPARE(wheel->litIndex(), 8);
    }

    // The spin button asks under the wait dialog, whose reply takes it down.
    void spinButton()
    {
        LuckyGiftTableView *wheel = openWheel();
        clickItem(stage->stage.get(), wheel->okButton);
        QVERIFY(V::isLoadingDialogShowing);
        QCOMPARE(sends->last("game reward").body, (QJsonObject{{"kind", "lucky"}}));
        QVERIFY(sends->last("game reward").reply);
        // The recorder keeps the reply function of the request, and the test plays the server by
        // calling it. Even an empty answer has to take the wait dialog down, or it would stay over
        // the lobby.
        sends->last("game reward").reply(QJsonObject{});
        QVERIFY(!V::isLoadingDialogShowing);
        // Calls the handler directly, past the button, which as a disabled item would take no
        // click. The handler looks at the enabled state itself, so the count stays at 1.
        wheel->okButton->setEnabled(false);
        wheel->okButton_clickHandler();
        QCOMPARE(sends->count("game reward"), 1);
    }

    // The close icon raises "cancel"; taken off the stack mid-spin, the spin
    // ends at once on its cell and calls back.
    void closing()
    {
        LuckyGiftTableView *wheel = openWheel();
        int cancels = 0;
        wheel->addEventListener("cancel", [&](StageEvent &) { ++cancels; });
        // The icon only raises the event; the wheel stays on the stack until a listener or another
        // caller removes it.
        clickItem(stage->stage.get(), wheel->closeIcon);
        QCOMPARE(cancels, 1);
        QVERIFY(CPopUp::isOnStack(wheel));
        wheel->targetIndex = 17;
        int calls = 0;
        wheel->startDraw([&] { ++calls; });
        // Cell 17 needs 39 steps and just 5 have passed, so the spin is well under way when the
        // wheel goes.
        Clock::advance(5 * LuckyGiftTableView::STEP_MS);
        // Removal may free the wheel, so it is looked at through a QPointer from here on. The
        // callback count is a local and can be checked either way.
        QPointer<LuckyGiftTableView> guard(wheel);
        CPopUp::removePopUp(wheel);
        QCOMPARE(calls, 1);
        if (guard)
            QCOMPARE(guard->litIndex(), 17);
        Clock::advance(50 * LuckyGiftTableView::STEP_MS);
        QCOMPARE(calls, 1);
    }

    // The experience text is optional: with std::nullopt neither its group nor its label is made,
    // and the coins are the one child left in the line.
    void rewardDialog()
    {
        int closed = 0;
        RewardDialog *both = RewardDialog::showDialog(
            nullptr, "5.000 Bảo", QString("20 K.Nghiệm"), [&] { ++closed; }, "Quà online");
        QVERIFY(CPopUp::isOnStack(both));
        QCOMPARE(both->title->text(), QString("Quà online"));
        QCOMPARE(both->coin->text(), QString("5.000 Bảo"));
        QVERIFY(both->expGroup && both->exp);
        QCOMPARE(both->exp->text(), QString("20 K.Nghiệm"));
        // Side by side, the coins first.
        const QPointF coinAt = both->coin->mapToItem(both, QPointF());
        const QPointF expAt = both->exp->mapToItem(both, QPointF());
        QCOMPARE(coinAt.y(), expAt.y());
        QVERIFY(expAt.x() > coinAt.x() + both->coin->width());
        clickItem(stage->stage.get(), both->closeButton);
        QVERIFY(!CPopUp::isOnStack(both));
        QCOMPARE(closed, 1);
        // The button's handler runs a second time on a dialog already closed. The closing callback
        // must not come twice.
        both->closeButton_clickHandler();
        QCOMPARE(closed, 1);

        bool afterShown = false;
        RewardDialog *coinOnly = RewardDialog::showDialog(nullptr, "100.000 Bảo", std::nullopt, {},
                                                          "Thưởng quà MAY MẮN", [&] { afterShown = true; });
        // The last callback has already run when showDialog() returns, with no event loop in
        // between.
        QVERIFY(afterShown);
        QVERIFY(!coinOnly->expGroup && !coinOnly->exp);
        QCOMPARE(coinOnly->lines->numChildren(), 1);
        QVERIFY(coinOnly->width() >= coinOnly->title->measure().width());
        // With no title given, the dialog falls back to "Thông báo".
        QCOMPARE(RewardDialog::showDialog(nullptr, "1 Bảo", std::nullopt)->title->text(), QString("Thông báo"));
        // A long title widens the dialog.
        RewardDialog *wide = RewardDialog::showDialog(nullptr, "1 Bảo", std::nullopt, {},
                                                      "Chúc mừng quý khách đã nhận được phần thưởng rất lớn hôm nay");
        QVERIFY(wide->width() >= wide->title->measure().width());
        clickItem(stage->stage.get(), coinOnly->closeButton);
    }

    // Takes pictures and compares nothing. Cell 13 needs 35 steps, so the first 20 stop in the
    // middle of the spin and the next 20 run past its end.
    void look()
    {
        LuckyGiftTableView *wheel = openWheel();
        wheel->okButton->setLabel("Quay thưởng (3)");
        saveShot(stage->stage.get(), "events-wheel-idle");
        wheel->targetIndex = 13;
        wheel->startDraw([] {});
        Clock::advance(20 * LuckyGiftTableView::STEP_MS);
        saveShot(stage->stage.get(), "events-wheel-spinning");
        Clock::advance(20 * LuckyGiftTableView::STEP_MS);
        wheel->okButton->setLabel("Quay thưởng (2)");
        // startDraw() disables the button, so the test enables it by hand for the last picture.
        wheel->okButton->setEnabled(true);
        saveShot(stage->stage.get(), "events-wheel-after");
        CPopUp::removeAllPopUp();
        RewardDialog::showDialog(nullptr, "500.000 Bảo", std::nullopt, {}, "Thưởng quà MAY MẮN");
        saveShot(stage->stage.get(), "events-reward-lucky");
        CPopUp::removeAllPopUp();
        RewardDialog::showDialog(nullptr, "5.000 Bảo", QString("20 K.Nghiệm"), {}, "Quà online");
        saveShot(stage->stage.get(), "events-reward-online");
    }
};

// The test class is declared in this .cpp, so the moc output has to be included below for its
// Q_OBJECT parts to link.
QTEST_MAIN(TestLuckyGift)
#include "tst_luckygift.moc"
