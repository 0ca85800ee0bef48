// The dice side-game pop-up: its queue, the copy rules of the pushes and what
// they show, the count-down, the idle rule, dice, blink and strip, messages,
// stakes and bets, the icons, closing; the history pop-up's cells and rows.
// Sends go to LobbyLink's recorders; time is the manual clock.
#include "DialogOnTop.h"
#include "LobbySends.h"
#include "StageTest.h"

#include "Assets.h"
#include "CData.h"
#include "CPopUp.h"
#include "Common.h"
#include "Config.h"
#include "V.h"
#include "components/BorderedLabel.h"
#include "topup/TopupTabbedView.h"
#include "views/Dialog.h"
#include "views/LoadingDialog.h"
#include "views/base/components/ImageButton.h"
#include "views/stage/Box.h"
#include "views/stage/Label.h"
#include "views/stage/Picture.h"
#include "views/stage/Scroller.h"
#include "views/stage/VGroup.h"
#include "views/whitehand/AccountRecentSession.h"
#include "views/whitehand/WhiteHand.h"

#include <QGraphicsEffect>
#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

namespace {
// A push of this kind carries the full state and replaces what was there. The same text is the
// event name of the client's own requests, where `type` tells them apart.
const QString WH = QStringLiteral("white hand");
// Moves the round on to its next phase; sides and fields that are not in the push keep their
// values within the same round.
const QString WHA = QStringLiteral("white hand action");
// An update inside a phase. In betting it carries a running number `ida`, by which late arrivals
// are kept off the screen.
const QString WHC = QStringLiteral("white hand changed");
const QString WHM = QStringLiteral("white hand message");

// Four plain amounts and the two words that the raise handler knows, x2 and all. Six entries also
// make the buttons go into two rows, unlike five.
QJsonArray sixRanges()
{
    return {QJsonObject{{"text", "1K"}, {"value", 1000}},   QJsonObject{{"text", "10K"}, {"value", 10000}},
            QJsonObject{{"text", "50K"}, {"value", 50000}}, QJsonObject{{"text", "100K"}, {"value", 100000}},
            QJsonObject{{"text", "x2"}, {"value", "x2"}},   QJsonObject{{"text", "Tất cả"}, {"value", "all"}}};
}

// With the default of 0 the idle rule is off, so the tests may push as many rounds as they like.
// The limit is looked up when a round arrives, not when the pop-up opens: queue() changes it under
// an open one.
void configure(const QJsonArray &ranges = sixRanges(), const QJsonValue &maxView = 0)
{
    QJsonObject wh{{"show", true},
                   {"bet_ranges", ranges},
                   {"templates", QJsonObject{{"help", "Luật chơi Bạch Thủ"}, {"win", "Thắng {1} Bảo, {2}!"}}}};
    // An undefined value leaves the key out of the configuration, the third case of idleRule next
    // to 0 and a real limit.
    if (!maxView.isUndefined())
        wh.insert("max_view_session", maxView);
    Config::REMOTE_CONFIG = {{"minigames", QJsonObject{{"white_hand", wh}}}};
}

// am shows as the total, jc as the number of players and ma as the own stake: side(500, 2, 40)
// reads "2", "500", "40" on the low side.
QJsonObject side(double am, double jc, double ma = 0)
{
    return {{"am", am}, {"jc", jc}, {"ma", ma}};
}

DialogOnTop topDialog()
{
    return {};
}

// Counts dialogs alone. The cast gives null for the game itself, for other pop-ups and for an
// entry whose object is gone.
int dialogCount()
{
    int n = 0;
    for (const auto &p : CPopUp::childList)
        n += qobject_cast<Dialog *>(p.data()) != nullptr;
    return n;
}

// The cycles of 3 and 4 mix the outcomes, and they can be worked out from the index: entry 9 has
// rl 1 and wl 1, entry 10 has rl 2 and wl 2. The field i keeps the entries distinct.
QJsonArray results(int n)
{
    QJsonArray rsl;
    for (int i = 0; i < n; ++i)
        rsl.append(QJsonObject{{"rl", i % 3 == 0 ? 1 : 2}, {"wl", i % 4}, {"i", i}});
    return rsl;
}
} // namespace

// Drives the pop-up from inside: pushes go straight into its queue, replies are given by hand
// through the recorded sends, and the results are read from its fields.
class TestWhiteHand : public QObject
{
    Q_OBJECT

    std::unique_ptr<ManualTime> time;
    std::unique_ptr<StageFixture> stage;
    std::unique_ptr<LobbySends> sends;
    // Turns null when the pop-up is deleted, which several tests use as the proof that it is gone.
    // It must not be used after a close followed by settle().
    QPointer<WhiteHand> hand;

    // A shown pop-up, ready unless told otherwise.
    WhiteHand *open(bool ready = true)
    {
        hand = new WhiteHand;
        // Set here because the tests create the pop-up themselves. Closing clears it again, which
        // queue() and icons() check.
        V::whiteHand = hand;
        CPopUp::addAndShowPopUp(hand);
        // After this delay a push is handled inside the call to push(), so the tests can look at
        // the result on the next line. With false the pushes pile up in the queue.
        if (ready)
            settle(WhiteHand::READY_DELAY_MS);
        return hand;
    }
    static void settle(int ms = 0)
    {
        // The clock goes first, so that what its timers post is delivered in the same call. With 0
        // the time stands still and just the events are worked off.
        if (ms > 0)
            Clock::advance(ms);
        QApplication::processEvents();
        // processEvents() does not carry out deferred deletions by itself; without this line a
        // closed pop-up would live on and the checks for a null `hand` would fail.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Needs a pop-up that still exists. A closed but not yet deleted one is allowed and takes no
    // notice of the push.
    void push(const QString &kind, const QJsonObject &data) { hand->enqueueWhiteHandEvent(kind, data); }
    // The closing request is the one of type 3; a bet has type 4 and the history type 5. The list
    // grows over the whole test, so tests that open several pop-ups compare with an earlier count.
    int closes() const
    {
        int n = 0;
        for (const auto &s : sends->sent)
            n += s.event == QLatin1String("white hand") && s.body.value("type") == QJsonValue(3);
        return n;
    }
    // A label that does not exist is told apart from an empty one, because the result phase
    // removes it altogether.
    QString status() const { return hand->statusLabel ? hand->statusLabel->text() : QStringLiteral("<none>"); }
    // The six numbers as shown: players, total and own stake of low, then high.
    QStringList numbers() const
    {
        return {hand->lowPlayers->text(),  hand->lowTotal->text(),  hand->lowOwn->text(),
                hand->highPlayers->text(), hand->highTotal->text(), hand->highOwn->text()};
    }

private slots:
    void init()
    {
        // First of all, so that whatever the stage and the pop-up start later already runs on the
        // manual clock.
        time = std::make_unique<ManualTime>();
        stage = std::make_unique<StageFixture>(800, 480);
        sends = std::make_unique<LobbySends>();
        configure();
        // The player's coins, cc, are the ceiling for the staged amount; 100000 leaves room for
        // the bets of most tests, and stakes() sets its own.
        CData::userHandshakeData = {{"uid", "u1"}, {"cc", 100000}};
    }
    void cleanup()
    {
        // The pop-ups have to go while the stage and the clock are still there, and settle() then
        // carries out their deletion before the members are dropped in the reverse order of
        // init().
        CPopUp::removeAllPopUp();
        V::hideLoadingDialog();
        settle();
        V::whiteHand = nullptr;
        sends.reset();
        stage.reset();
        time.reset();
    }

    // Held until 0.3 s after the first display, then in arrival order; a
    // push queued while one is handled runs in the same run; closing mid-run
    // drops the rest and sends one CLOSE.
    void queue()
    {
        open(false);
        // The waiting time before the start uses the same flag as a running queue, so pushes are
        // held in both cases by one rule.
        QVERIFY(hand->busy);
        push(WH, {{"s", 2}, {"id", "r1"}, {"rs", 20}, {"l", side(100, 1)}, {"h", side(0, 0)}});
        push(WHC, {{"s", 2}, {"id", "r1"}, {"ida", 1}, {"rs", 19}, {"l", side(300, 2)}, {"h", side(50, 1)}});
        push(WHM, {{"t", 1}, {"data", "Chào mừng"}});
        // One millisecond short of the delay: three pushes wait and nothing of them shows yet.
        settle(WhiteHand::READY_DELAY_MS - 1);
        QCOMPARE(hand->pendingCount(), 3);
        QCOMPARE(numbers(), QStringList({"0", "0", "0", "0", "0", "0"}));
        settle(1);
        QCOMPARE(hand->pendingCount(), 0);
        QVERIFY(!hand->busy);
        // The second push was applied on top of the first: the totals went from 100 and 0 to 300
        // and 50, while the own stakes stayed 0.
        QCOMPARE(numbers(), QStringList({"2", "300", "0", "1", "50", "0"}));
        QCOMPARE(topDialog()->message(), QString("Chào mừng"));
        CPopUp::removePopUp(topDialog());

        // The dialog of a message tells the pop-up below to freeze: a push
        // queued then waits for the current one and runs in the same run.
        QStringList order;
        // Called while the message push is still being handled, so the push made in here arrives
        // in the middle of a run.
        hand->addEventListener("web_view_freeze", [&](StageEvent &) {
            order << "queued";
            push(WHC, {{"s", 2}, {"id", "r1"}, {"ida", 2}, {"rs", 18}, {"l", side(400, 3)}, {"h", side(50, 1)}});
            // Still the old total: the inner push was put in the queue and not handled on the
            // spot, or two pushes would work on the state at the same time.
            QCOMPARE(hand->lowTotal->text(), QString("300"));
        });
        push(WHM, {{"t", 1}, {"data", "Hai"}});
        QCOMPARE(order, QStringList{"queued"});
        // The inner push is done before the outer call returns; no timer or event has to pass.
        QCOMPARE(hand->lowTotal->text(), QString("400"));
        QVERIFY(!hand->busy);
        CPopUp::removePopUp(topDialog());

        // A second full state replaces the first.
        push(WH, {{"s", 3}, {"id", "r1"}, {"d", QJsonArray{1, 2, 3}}, {"l", side(7, 1, 7)}});
        // The push had no high side, and the one from before is gone as well: a full state is not
        // merged into the old one.
        QCOMPARE(hand->state().value("h"), QJsonValue(QJsonValue::Undefined));
        QCOMPARE(hand->dices.size(), 3);

        // Closed in the middle of a run: what is left is dropped.
        configure(sixRanges(), 1);
        // At the limit of 1, so the next new round is one too many and closes the pop-up.
        hand->idleCount = 1;
        // Pretends that a run is under way. Both pushes then stay in the queue, and the call below
        // handles them as one run.
        hand->busy = true;
        push(WHA, {{"s", 1}, {"id", "r2"}, {"rs", 5}});
        push(WHM, {{"t", 1}, {"data", "never"}});
        hand->processNextWhiteHandEvent();
        QVERIFY(hand->isClosed());
        QVERIFY(!V::whiteHand);
        QCOMPARE(closes(), 1);
        QCOMPARE(dialogCount(), 0);
        // The pop-up is closed but not deleted yet, so this tests its own check and not a null
        // pointer.
        push(WHM, {{"t", 1}, {"data", "after"}});
        QCOMPARE(dialogCount(), 0);
        // Cancelling a second time sends nothing: the server must get one close for one pop-up.
        hand->buttonCancel_clickHandler();
        QCOMPARE(closes(), 1);
    }

    // One push at a time onto a state: what the state holds and what shows.
    void copyRules_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QJsonObject>("data");
        QTest::addColumn<QJsonObject>("state"); // fields of the state after it
        QTest::addColumn<QStringList>("shown"); // the six numbers
        QTest::addColumn<bool>("betButtons");
        QTest::addColumn<bool>("ownStakes");
        QTest::addColumn<QString>("shownStatus");
        QTest::addColumn<int>("dice");

        // Before each row: round "r1" in betting from a full state, 13 s
        // shown and 12 left, ida 4 shown, the dice of the last round up.
        const QJsonValue absent(QJsonValue::Undefined);
        // rs 4 is shown and one second taken off at once, which leaves 3 in the state. While the
        // dice roll the six numbers read 0, even where the state holds others. The old dice stay
        // up.
        QTest::newRow("wh rolling") << WH << QJsonObject{{"s", 1}, {"id", "r2"}, {"rs", 4}, {"l", side(1, 1, 1)}}
                                    << QJsonObject{{"id", "r2"}, {"rs", 3}, {"l", side(1, 1, 1)}}
                                    << QStringList{"0", "0", "0", "0", "0", "0"} << false << false
                                    << "Đang tung\nxúc xắc\n4" << 3;
        // Without a high side in the push its numbers read 0, not the 3, 800 and 70 from before.
        QTest::newRow("wh betting") << WH << QJsonObject{{"s", 2}, {"id", "r1"}, {"rs", 9}, {"l", side(10, 1, 10)}}
                                    << QJsonObject{{"rs", 8}, {"h", absent}}
                                    << QStringList{"1", "10", "10", "0", "0", "0"} << true << true << "9" << 3;
        // In the result phase the label and the bet buttons go, while the own stakes stay to be
        // compared with the dice.
        QTest::newRow("wh result") << WH << QJsonObject{{"s", 3}, {"d", QJsonArray{6, 6, 6}}, {"l", side(10, 1, 10)}}
                                   << QJsonObject{{"d", QJsonArray{6, 6, 6}}}
                                   << QStringList{"1", "10", "10", "0", "0", "0"} << false << true << "<none>" << 3;
        // A new id starts from nothing: the sides become 0 even though the push brings a low side
        // of its own, and the dice of the last round are taken away.
        QTest::newRow("wha new round")
            << WHA << QJsonObject{{"s", 1}, {"id", "r2"}, {"rs", 5}, {"l", side(9, 9)}}
            << QJsonObject{{"id", "r2"}, {"bid", absent}, {"l", side(0, 0, 0)}, {"h", side(0, 0, 0)}, {"rs", 4}}
            << QStringList{"0", "0", "0", "0", "0", "0"} << false << false << "Đang tung\nxúc xắc\n5" << 0;
        // The pushed high side has no own stake, so the 70 is kept; the low side is not in the
        // push and stays as it was. The new time shows at once, 15, leaving 14.
        QTest::newRow("wha betting, rs 15 at once")
            << WHA << QJsonObject{{"s", 2}, {"id", "r1"}, {"rs", 15}, {"h", QJsonObject{{"am", 900}, {"jc", 4}}}}
            << QJsonObject{{"rs", 14}, {"h", side(900, 4, 70)}, {"l", side(500, 2, 40)}}
            << QStringList{"2", "500", "40", "4", "900", "70"} << true << true << "15" << 0;
        // An rs of 0 is taken as no time given. The state had 12 left after showing 13, so the
        // label goes on with 12 and 11 remain.
        QTest::newRow("wha rs 0 keeps the count-down's own")
            << WHA << QJsonObject{{"s", 2}, {"id", "r1"}, {"rs", 0}} << QJsonObject{{"rs", 11}}
            << QStringList{"2", "500", "40", "3", "800", "70"} << true << true << "12" << 0;
        // The last totals and stakes stay on view beside the dice, as the push brings no sides.
        QTest::newRow("wha result")
            << WHA << QJsonObject{{"s", 3}, {"id", "r1"}, {"d", QJsonArray{1, 2, 3}}, {"rsl", results(2)}}
            << QJsonObject{{"d", QJsonArray{1, 2, 3}}, {"rsl", results(2)}}
            << QStringList{"2", "500", "40", "3", "800", "70"} << false << true << "<none>" << 3;
        // ida 5 is above the 4 on show, so the numbers change at once. The time does not: the
        // state holds 15 but the label says 13 until the running count-down takes its next step.
        QTest::newRow("whc betting, newer")
            << WHC
            << QJsonObject{{"s", 2},
                           {"id", "r1"},
                           {"ida", 5},
                           {"rs", 15},
                           {"l", QJsonObject{{"am", 600}, {"jc", 3}}},
                           {"h", QJsonObject{{"am", 800}, {"jc", 3}}}}
            << QJsonObject{{"ida", 5}, {"rs", 15}, {"l", side(600, 3, 40)}}
            << QStringList{"3", "600", "40", "3", "800", "70"} << true << true << "13" << 0;
        // An ida equal to the shown one counts as old. The state takes the values over, but
        // neither the numbers nor the dice on the screen change.
        QTest::newRow("whc stale ida: state only")
            << WHC
            << QJsonObject{{"s", 2},
                           {"id", "r1"},
                           {"ida", 4},
                           {"l", QJsonObject{{"am", 600}, {"jc", 3}}},
                           {"h", QJsonObject{{"am", 800}, {"jc", 3}}}}
            << QJsonObject{{"ida", 4}, {"l", side(600, 3, 40)}} << QStringList{"2", "500", "40", "3", "800", "70"}
            << true << true << "13" << 3;
        // The state moves to the round r9 with own stakes of 0, since the old ones belong to r1.
        // The screen still goes by ida alone, and 1 is below 4, so it keeps the old picture.
        QTest::newRow("whc new round id: own stakes 0")
            << WHC
            << QJsonObject{{"s", 2},
                           {"id", "r9"},
                           {"ida", 1},
                           {"l", QJsonObject{{"am", 5}, {"jc", 1}}},
                           {"h", QJsonObject{{"am", 0}, {"jc", 0}}}}
            << QJsonObject{{"id", "r9"}, {"ida", 1}, {"l", side(5, 1, 0)}, {"h", side(0, 0, 0)}}
            << QStringList{"2", "500", "40", "3", "800", "70"} << true << true << "13" << 3;
        // A push without an id belongs to the current round, so the own stakes 40 and 70 are kept.
        // rs 0 does not overwrite the 12 seconds left.
        QTest::newRow("whc rs 0 keeps the local rs")
            << WHC
            << QJsonObject{{"s", 2},
                           {"ida", 6},
                           {"rs", 0},
                           {"l", QJsonObject{{"am", 1}, {"jc", 1}}},
                           {"h", QJsonObject{{"am", 2}, {"jc", 1}}}}
            << QJsonObject{{"ida", 6}, {"rs", 12}} << QStringList{"1", "1", "40", "1", "2", "70"} << true << true
            << "13" << 0;
        // Needs no ida to reach the screen. Own stakes are set to 0 in this phase, and the high
        // side, which the push lacks, is left with nothing else: this kind takes its sides as they
        // come. Without rs the text has no number.
        QTest::newRow("whc rolling") << WHC << QJsonObject{{"s", 1}, {"l", QJsonObject{{"am", 0}, {"jc", 0}}}}
                                     << QJsonObject{{"l", QJsonObject{{"am", 0}, {"jc", 0}, {"ma", 0}}},
                                                    {"h", QJsonObject{{"ma", 0}}}}
                                     << QStringList{"0", "0", "0", "0", "0", "0"} << false << false
                                     << "Đang tung\nxúc xắc" << 0;
        // Like the rolling phase, the result shows without an ida: the dice appear and the label
        // goes.
        QTest::newRow("whc result") << WHC
                                    << QJsonObject{{"s", 3},
                                                   {"d", QJsonArray{2, 2, 2}},
                                                   {"l", QJsonObject{{"am", 500}, {"jc", 2}}},
                                                   {"h", QJsonObject{{"am", 800}, {"jc", 3}}}}
                                    << QJsonObject{{"d", QJsonArray{2, 2, 2}}}
                                    << QStringList{"2", "500", "40", "3", "800", "70"} << false << true << "<none>"
                                    << 3;
    }
    void copyRules()
    {
        QFETCH(QString, kind);
        QFETCH(QJsonObject, data);
        QFETCH(QJsonObject, state);
        QFETCH(QStringList, shown);
        QFETCH(bool, betButtons);
        QFETCH(bool, ownStakes);
        QFETCH(QString, shownStatus);
        QFETCH(int, dice);
        open();
        push(WH, {{"s", 3}, {"id", "r1"}, {"bid", 7}, {"d", QJsonArray{4, 5, 6}}});
        // Showing 13 leaves 12 in the state, the number the rows with rs 0 build on.
        push(WH, {{"s", 2},
                  {"id", "r1"},
                  {"bid", 7},
                  {"ida", 4},
                  {"rs", 13},
                  {"d", QJsonArray{4, 5, 6}},
                  {"l", side(500, 2, 40)},
                  {"h", side(800, 3, 70)}});
        // Set by hand to fix the border between old and new for the rows: 5 and 6 lie above it, 4
        // and 1 do not.
        hand->currentIda = 4;
        hand->updateDices();
        QCOMPARE(status(), QString("13"));
        push(kind, data);
        // Compares the fields a row lists and no others, so a row names just what it is about.
        for (auto it = state.constBegin(); it != state.constEnd(); ++it)
            QCOMPARE(hand->state().value(it.key()), it.value());
        QCOMPARE(numbers(), shown);
        QCOMPARE(hand->lowBetButton->isVisible(), betButtons);
        QCOMPARE(hand->highBetButton->isVisible(), betButtons);
        QCOMPARE(hand->lowOwn->isVisible(), ownStakes);
        QCOMPARE(status(), shownStatus);
        QCOMPARE(hand->dices.size(), dice);
    }

    // Phase 2 with rs 3: 3, 2, 1 at 0, 1, 2 s; at 3 s the bets close. Phase 1
    // with rs 2. A "whc" with rs 15 steers the running count-down.
    void countDown()
    {
        open();
        push(WHA, {{"s", 2}, {"id", "r1"}, {"rs", 3}});
        QStringList seen{status()};
        // Looks 1 ms before and exactly at each full second. The pairs show that the label changes
        // on the second and by one step: 3 then 2, 2 then 1, 1 then the closing text, and no
        // change after that.
        for (int s = 1; s <= 4; ++s) {
            settle(999);
            seen << status();
            settle(1);
            seen << status();
        }
        QCOMPARE(seen, QStringList({"3", "3", "2", "2", "1", "1", "Chốt cược\nVui lòng chờ\nmở bát!",
                                    "Chốt cược\nVui lòng chờ\nmở bát!", "Chốt cược\nVui lòng chờ\nmở bát!"}));
        QVERIFY(!hand->lowBetButton->isVisible());
        QVERIFY(!hand->isCountingDown());
        // Words are set in size 22 and a bare number of seconds in 60; the check after the next
        // betting push sees it go back up.
        QCOMPARE(hand->statusLabel->fontSize(), 22 * CData::ratio);

        push(WHA, {{"s", 1}, {"id", "r2"}, {"rs", 2}});
        QCOMPARE(status(), QString("Đang tung\nxúc xắc\n2"));
        settle(1000);
        QCOMPARE(status(), QString("Đang tung\nxúc xắc\n1"));
        settle(1000);
        QCOMPARE(status(), QString("Chuẩn bị\nnhận cược"));
        QVERIFY(!hand->isCountingDown());

        push(WHA, {{"s", 2}, {"id", "r2"}, {"rs", 20}});
        QCOMPARE(hand->statusLabel->fontSize(), 60 * CData::ratio);
        settle(1000);
        QCOMPARE(status(), QString("19"));
        push(WHC, {{"s", 2}, {"id", "r2"}, {"ida", 1}, {"rs", 15}, {"l", side(1, 1)}, {"h", side(0, 0)}});
        // The new time is not shown at once; the label would otherwise jump between two steps.
        QCOMPARE(status(), QString("19"));
        settle(1000);
        // The next step shows the pushed 15 itself, neither 18 from the old count nor 14.
        QCOMPARE(status(), QString("15"));
        // A second count-down replaces the first: one step a second.
        push(WHA, {{"s", 2}, {"id", "r2"}, {"rs", 10}});
        // Half a second into the first count. If it went on beside the second, both would have
        // taken a step after the next 1000 ms and the label would say 8.
        settle(500);
        push(WHA, {{"s", 2}, {"id", "r2"}, {"rs", 10}});
        settle(1000);
        QCOMPARE(status(), QString("9"));
        // The result ends it.
        push(WHA, {{"s", 3}, {"id", "r2"}, {"d", QJsonArray{1, 1, 1}}});
        QVERIFY(!hand->statusLabel);
        // Longer than one step, so a count-down that survived the result would have brought the
        // label back.
        settle(3000);
        QVERIFY(!hand->statusLabel);
    }

    // With max_view_session 3 the pop-up closes at the fourth new round
    // without a bet, once; a bet counts from 0 again; absent or 0 never.
    void idleRule_data()
    {
        QTest::addColumn<QJsonValue>("maxView");
        QTest::addColumn<int>("closesAt");
        QTest::addColumn<int>("closesAtWithBet"); // a bet in round 2
        // Rounds 1 to 3 bring the counter to 3, and the fourth goes over the limit. With a bet in
        // round 2 it starts again from 0, rounds 3 to 5 count 1 to 3, and the sixth closes.
        QTest::newRow("3") << QJsonValue(3) << 4 << 6;
        QTest::newRow("0") << QJsonValue(0) << 0 << 0;
        QTest::newRow("absent") << QJsonValue(QJsonValue::Undefined) << 0 << 0;
    }
    void idleRule()
    {
        QFETCH(QJsonValue, maxView);
        QFETCH(int, closesAt);
        QFETCH(int, closesAtWithBet);
        configure(sixRanges(), maxView);
        for (const bool withBet : {false, true}) {
            open();
            // The sends of both passes go to one list, so the count is taken as a difference.
            const int before = closes();
            // 0 stands for not closed within the eight rounds, in the data columns as well.
            int closedAt = 0;
            for (int round = 1; round <= 8 && !closedAt; ++round) {
                push(WHA, {{"s", 1}, {"id", QString("r%1").arg(round)}, {"rs", 3}});
                if (withBet && round == 2) {
                    // The bet is placed through the pop-up's handlers and answered with success,
                    // as a real one would be.
                    push(WHA, {{"s", 2}, {"id", "r2"}, {"rs", 3}});
                    hand->onRaiseButtonClicked("1000");
                    hand->onLowerBetButtonClicked();
                    sends->last("white hand").reply(QJsonObject{{"data", QJsonObject{{"s", true}}}});
                }
                // Can be asked right after the push: without settle() the closed object has not
                // been deleted yet.
                if (hand->isClosed())
                    closedAt = round;
            }
            QCOMPARE(closedAt, withBet ? closesAtWithBet : closesAt);
            QCOMPARE(closes() - before, closedAt ? 1 : 0);
            // The rows that do not close leave their pop-up open, and it has to be gone before the
            // next pass opens another.
            CPopUp::removeAllPopUp();
            settle();
        }
        if (!closesAt)
            return;
        // Two new rounds past the limit in one run close it once.
        configure(sixRanges(), 1);
        // Not ready yet, so that the three rounds wait and are handled in one run: the second goes
        // over the limit of 1 and the third finds the pop-up closed.
        open(false);
        const int before = closes();
        push(WHA, {{"s", 1}, {"id", "a"}});
        push(WHA, {{"s", 1}, {"id", "b"}});
        push(WHA, {{"s", 1}, {"id", "c"}});
        settle(WhiteHand::READY_DELAY_MS);
        // settle() has already carried out the deletion if the pop-up closed, so the pointer may
        // be null here.
        QVERIFY(!hand || hand->isClosed());
        QCOMPARE(closes() - before, 1);
    }

    // Dice turned -20, +20 and upright; the winner's title blinks: 10 low,
    // 11 high; a face without a picture is blank. 30 results show the last
    // 22, the newest at the right end.
    void diceBlinkAndStrip()
    {
        open();
        const qreal r = CData::ratio;
        // 4 + 3 + 3 = 10, the highest sum that counts as low.
        push(WH, {{"s", 3}, {"d", QJsonArray{4, 3, 3}}, {"rsl", results(30)}});
        QCOMPARE(hand->dices.size(), 3);
        QCOMPARE(hand->dices[0]->rotation(), -20.0);
        QCOMPARE(hand->dices[1]->rotation(), 20.0);
        QCOMPARE(hand->dices[2]->rotation(), 0.0);
        QCOMPARE(hand->dices[0]->width(), WhiteHand::DIE_SHARE * hand->boardRect.height());
        // The outline is a graphics effect on the label, so its presence is enough to tell whether
        // a title is lit.
        auto outline = [](Label *l) { return l->graphicsEffect() != nullptr; };
        QVERIFY(outline(hand->lowTitle));
        QVERIFY(!outline(hand->highTitle));
        QList<qreal> sizes;
        // One sample after each of the first five steps, divided by the ratio to get sizes that do
        // not depend on the screen.
        for (int i = 0; i < 5; ++i) {
            settle(WhiteHand::BLINK_STEP_MS);
            sizes << hand->lowTitle->fontSize() / r;
        }
        // Up by 8 twice and down again, a cycle of four steps, so the fifth sample equals the
        // first.
        QCOMPARE(sizes, (QList<qreal>{30, 38, 46, 38, 30}));
        // Runs the steps that are left after the five samples. The outline is still there then and
        // goes only after the closing pause.
        settle(WhiteHand::BLINK_STEP_MS * (WhiteHand::BLINK_STEPS - 5));
        QVERIFY(outline(hand->lowTitle));
        settle(WhiteHand::BLINK_END_MS);
        QVERIFY(!outline(hand->lowTitle));
        QVERIFY(!hand->isBlinking());
        QCOMPARE(hand->lowTitle->fontSize(), 30 * r);

        // 30 results less the 8 oldest leaves 22, entries 8 to 29.
        const QList<DisplayObject *> strip = hand->recentStrip->displayChildren();
        QCOMPARE(strip.size(), 22);
        const qreal right = strip.last()->x() + strip.last()->width();
        for (int i = 1; i < strip.size(); ++i)
            QVERIFY(strip[i]->x() > strip[i - 1]->x());
        QVERIFY(right <= hand->boardRect.right());
        // Entry 8 of 30 is the first shown: rl 2, wl 0 ("bachthu_cao").
        auto picture = [](DisplayObject *d) { return qobject_cast<Picture *>(d)->source().toImage(); };
        QCOMPARE(picture(strip[0]), Assets::getTexture("bachthu_cao").toImage());
        // Entry 9 has rl 1 and wl 1, entry 10 below has rl 2 and wl 2. So rl picks the low or the
        // high picture and wl its won or lost form, while wl 0 has the plain one.
        QCOMPARE(picture(strip[1]), Assets::getTexture("bachthu_thap_thang").toImage());
        QCOMPARE(picture(strip[2]), Assets::getTexture("bachthu_cao_thua").toImage());

        // 11 blinks high with a black outline; a new result restarts the blink.
        push(WHA, {{"s", 3}, {"d", QJsonArray{5, 3, 3}}});
        // 5 + 3 + 3 = 11 is the lowest high sum. The low title has lost its outline in the same
        // step, so two titles are not lit together.
        QVERIFY(outline(hand->highTitle));
        QVERIFY(!outline(hand->lowTitle));
        // Faces 0 and 9 show blank dice; the blink follows the sum.
        push(WHA, {{"s", 3}, {"d", QJsonArray{0, 9, 1}}});
        // Faces outside 1 to 6 give a die without a picture, not an absent one. Their values still
        // count: 0 + 9 + 1 = 10 lights the low title.
        QVERIFY(hand->dices[0]->source().isNull());
        QVERIFY(hand->dices[1]->source().isNull());
        QVERIFY(!hand->dices[2]->source().isNull());
        QVERIFY(outline(hand->lowTitle));
        // No results, no strip; a new round removes the dice.
        push(WHA, {{"s", 1}, {"id", "r3"}, {"rsl", QJsonArray()}});
        // The push holds an empty list, which clears the strip.
        QCOMPARE(hand->recentStrip->numChildren(), 0);
        QCOMPARE(hand->dices.size(), 0);
    }

    // INFO and TEMPLATE as dialogs above the pop-up; FLOATING lines over the
    // side, above everything, gone 5 s later.
    void messages()
    {
        open();
        // The first entry names the template, and the others fill the places by their index in the
        // array: entry 1 goes to {1}, entry 2 to {2}.
        push(WHM, {{"t", 2}, {"data", QJsonArray{"win", "1.900", "chúc mừng"}}});
        QCOMPARE(topDialog()->message(), QString("Thắng 1.900 Bảo, chúc mừng!"));
        // The game stays first in the list, with the dialog after it, so the message lies over the
        // game and does not replace it.
        QCOMPARE(CPopUp::childList.first().data(), hand.data());
        // An empty list, an unknown template and an unknown type are dropped without a dialog,
        // which leaves the count at the one already open.
        push(WHM, {{"t", 2}, {"data", QJsonArray()}});
        push(WHM, {{"t", 2}, {"data", QJsonArray{"nope"}}});
        push(WHM, {{"t", 7}, {"data", "x"}});
        QCOMPARE(dialogCount(), 1);
        CPopUp::removePopUp(topDialog());
        const qreal r = CData::ratio;
        // ih alternates 0 and 1, so the even lines belong over the low side at the left and the
        // odd ones over the high side at the right.
        for (int i = 0; i < 10; ++i)
            push(WHM, {{"t", 3}, {"data", QJsonObject{{"m", QString("P%1 +1.000").arg(i)}, {"ih", i % 2}}}});
        const QList<DisplayObject *> lines = hand->floatingLayer->displayChildren();
        QCOMPARE(lines.size(), 10);
        // Measured from the two edges of the board: 30 units in from the left, and starting 150
        // units before the right.
        QCOMPARE(lines[0]->x(), hand->boardRect.left() + 30 * r);
        QCOMPARE(lines[1]->x(), hand->boardRect.right() - 150 * r);
        QCOMPARE(qobject_cast<BorderedLabel *>(lines[1])->label->text(), QString("P1 +1.000"));
        QCOMPARE(qobject_cast<BorderedLabel *>(lines[1])->label->color(), 0xFFFF00u);
        QVERIFY(hand->floatingLayer->zValue() > 0);
        // Floating lines are no pop-ups, so they neither cover the game with a dialog nor have to
        // be closed.
        QCOMPARE(dialogCount(), 0);
        settle(4000);
        // A frame past the slide's end: tweens end on a frame.
        settle(1000 + 40);
        QCOMPARE(hand->floatingLayer->numChildren(), 0);
    }

    // The staged stake against the player's coins.
    void stakes_data()
    {
        QTest::addColumn<double>("cc");
        QTest::addColumn<double>("start");
        QTest::addColumn<QStringList>("presses");
        QTest::addColumn<QList<double>>("amounts");
        QTest::addColumn<QString>("dialog");
        // Without coins a press changes nothing and has its own text, different from the one for
        // having staged everything.
        QTest::newRow("cc 0") << 0.0 << 0.0 << QStringList{"1000"} << QList<double>{0} << WhiteHand::NO_COINS_TEXT;
        // 100, 200, and then 300, which is cut to the 250 coins the player has. Reaching the
        // ceiling brings the all-in text.
        QTest::newRow("cc 250, 100 three times") << 250.0 << 0.0 << QStringList{"100", "100", "100"}
                                                 << QList<double>{100, 200, 250} << WhiteHand::ALL_IN_TEXT;
        // Twice nothing is nothing, and no dialog appears although the player has coins.
        QTest::newRow("x2 on 0") << 200.0 << 0.0 << QStringList{"x2"} << QList<double>{0} << QString();
        // 300 would be more than the 200 coins, so the amount stops there, by the same rule as for
        // plain numbers.
        QTest::newRow("x2 on 150, cc 200")
            << 200.0 << 150.0 << QStringList{"x2"} << QList<double>{200} << WhiteHand::ALL_IN_TEXT;
        // Sets the amount to the coins and does not add to it: the 10 staged before do not make it
        // 5442.
        QTest::newRow("all") << 5432.0 << 10.0 << QStringList{"all"} << QList<double>{5432} << WhiteHand::ALL_IN_TEXT;
        // "K100" counts as no number because it does not begin with one; its digits are not
        // searched for.
        QTest::newRow("not a number") << 500.0 << 30.0 << QStringList{"", "abc", "K100"} << QList<double>{30, 30, 30}
                                      << QString();
        // The ceiling is looked at after the press even when it added nothing, so the text appears
        // again.
        QTest::newRow("not a number at the cap")
            << 500.0 << 500.0 << QStringList{""} << QList<double>{500} << WhiteHand::ALL_IN_TEXT;
        // The longest number at the start of the text counts: 2.5 from "2.5K", then 1000 from "
        // 1e3" despite the space, then 7 from "+7", together 1009.5.
        QTest::newRow("leading number, decimal")
            << 1e6 << 0.0 << QStringList{"2.5K", " 1e3", "+7"} << QList<double>{2.5, 1002.5, 1009.5} << QString();
    }
    void stakes()
    {
        QFETCH(double, cc);
        QFETCH(double, start);
        QFETCH(QStringList, presses);
        QFETCH(QList<double>, amounts);
        QFETCH(QString, dialog);
        // Before open(), over the value init() has set.
        CData::userHandshakeData.insert("cc", cc);
        open();
        // Written into the field directly to reach starting amounts that no press would give; the
        // label is not refreshed until the first press.
        hand->edittingAmount = start;
        QList<double> seen;
        for (const QString &value : presses) {
            hand->onRaiseButtonClicked(value);
            seen << hand->edittingAmount;
        }
        QCOMPARE(seen, amounts);
        // 0 is written as a plain "0" and is compared with that, not with the currency format.
        QCOMPARE(hand->edittingLabel->text(),
                 amounts.last() == 0 ? QString("0") : Common::formatVND(QJsonValue(amounts.last())));
        QCOMPARE(topDialog() ? topDialog()->message() : QString(), dialog);
        hand->onEdittingClearButtonClicked();
        QCOMPARE(hand->edittingAmount, 0.0);
        QCOMPARE(hand->edittingLabel->text(), QString("0"));
    }

    // Five or fewer in one row; more in two, the first of round(n / 2);
    // rows centred, five buttons' span equal to the board where it fits.
    void stakeRows_data()
    {
        QTest::addColumn<int>("entries");
        QTest::addColumn<int>("width");
        QTest::addColumn<QList<int>>("rows");
        QTest::newRow("5") << 5 << 800 << QList<int>{5};
        QTest::newRow("6") << 6 << 800 << QList<int>{3, 3};
        // 7 / 2 is 3.5 and rounds up, so the first row is the longer one.
        QTest::newRow("7") << 7 << 800 << QList<int>{4, 3};
        QTest::newRow("5 on a square screen") << 5 << 1000 << QList<int>{5};
    }
    void stakeRows()
    {
        QFETCH(int, entries);
        QFETCH(int, width);
        QFETCH(QList<int>, rows);
        // Replaces the stage of init(), and has to come before open(), which lays the buttons out
        // for the current screen.
        stage = std::make_unique<StageFixture>(width, width == 1000 ? 1000 : 480);
        QJsonArray ranges;
        for (int i = 0; i < entries; ++i)
            ranges.append(QJsonObject{{"text", QString("%1K").arg(i + 1)}, {"value", (i + 1) * 1000}});
        // An entry that is not an object. It must not make a button, so the number of buttons
        // stays at `entries`.
        ranges.append(7);
        configure(ranges);
        open();
        QCOMPARE(hand->raiseButtons.size(), entries);
        // The map sorts the rows from top to bottom, and within a row the buttons keep their order
        // in the list. Buttons of one row must have exactly the same y to land under one key.
        QMap<qreal, QList<components::ImageButton *>> byRow;
        for (components::ImageButton *b : hand->raiseButtons)
            byRow[b->y()].append(b);
        QList<int> counts;
        for (const auto &row : byRow)
            counts << int(row.size());
        QCOMPARE(counts, rows);
        const qreal r = CData::ratio;
        const qreal bw = 133.41 * r;
        // The space that five buttons leave on the board, split in four, but at least 10 units.
        // Rows with fewer buttons use the same gap, so the spacing does not change with their
        // number.
        const qreal gap = std::max((hand->boardRect.width() - 5 * bw) / 4, 10 * r);
        for (const auto &row : byRow) {
            const qreal left = row.first()->x();
            const qreal right = row.last()->x() + row.last()->width();
            // A row is centred when its left margin equals its right one, that is, when left +
            // right is the screen's width.
            QVERIFY(qAbs(left + right - width) < 1);
            for (int i = 1; i < row.size(); ++i)
                QVERIFY(qAbs(row[i]->x() - row[i - 1]->x() - bw - gap) < 0.01);
            QVERIFY(row.first()->y() >= hand->boardRect.bottom() - 5 * r);
        }
        if (byRow.size() == 2)
            QVERIFY(byRow.lastKey() - byRow.firstKey() >= 60 * r);
        QCOMPARE(hand->raiseButtons.first()->caption()->text(), QString("1K"));
        // The tag is the value as text, the form in which onRaiseButtonClicked() takes it.
        QCOMPARE(hand->raiseButtons.first()->tag(), QString("1000"));
        QCOMPARE(hand->raiseButtons.first()->caption()->color(), 0x6E1604u);
        // On a board wide enough for five, five span it exactly.
        if (width == 1000)
            QVERIFY(qAbs(5 * bw + 4 * gap - hand->boardRect.width()) < 0.01);
    }

    // A bet: 0 sends nothing; the body, the wait dialog, the stake cleared at
    // once; the reply adds the remembered amount; refusals show the text; a
    // reply after the pop-up closed touches nothing.
    void bets()
    {
        open();
        push(WH, {{"s", 2}, {"id", "r1"}, {"rs", 20}, {"l", side(1000, 1, 0)}, {"h", side(300, 1, 0)}});
        // Away from 0, to see that a press without a stake does not count as a bet for the idle
        // rule.
        hand->idleCount = 2;
        hand->onLowerBetButtonClicked();
        QCOMPARE(topDialog()->message(), WhiteHand::NO_STAKE_TEXT);
        QCOMPARE(topDialog()->currentState(), QString("state_error"));
        QCOMPARE(sends->sent.size(), 0);
        QCOMPARE(hand->idleCount, 2);
        CPopUp::removePopUp(topDialog());

        hand->onRaiseButtonClicked("500");
        hand->onLowerBetButtonClicked();
        QCOMPARE(sends->sent.size(), 1);
        // The body names the chosen side alone; the other is left out and not sent as 0.
        QCOMPARE(sends->last("white hand").body, (QJsonObject{{"type", 4}, {"args", QJsonObject{{"l", 500}}}}));
        QVERIFY(V::isLoadingDialogShowing);
        // The counter goes back when the bet is sent, before it is known whether the server
        // accepts it.
        QCOMPARE(hand->idleCount, 0);
        QCOMPARE(hand->edittingAmount, 0.0);
        QCOMPARE(hand->edittingLabel->text(), QString("0"));
        // The player stakes the next amount while the first is under way.
        hand->onRaiseButtonClicked("200");
        // The accepted bet is the 500 that was sent. Reading the staged amount at this point would
        // add 200.
        sends->last("white hand").reply(QJsonObject{{"data", QJsonObject{{"s", true}}}});
        QVERIFY(!V::isLoadingDialogShowing);
        // Total and own stake grow by 500, from 1000 and 0, while the number of players stays 1:
        // the reply does not count the player in.
        QCOMPARE(hand->state().value("l"), QJsonValue(side(1500, 1, 500)));
        QCOMPARE(hand->state().value("h"), QJsonValue(side(300, 1, 0)));
        QCOMPARE(numbers(), QStringList({"1", "1.500", "500", "1", "300", "0"}));
        // Still there after the reply, because the stake was cleared on sending and not on
        // success.
        QCOMPARE(hand->edittingAmount, 200.0);

        // Refused, then no data: the state stays.
        hand->onHigherBetButtonClicked();
        QCOMPARE(sends->last("white hand").body.value("args"), QJsonValue(QJsonObject{{"h", 200}}));
        sends->last("white hand").reply(QJsonObject{{"data", QJsonObject{{"s", false}, {"msg", "Hết giờ đặt cược"}}}});
        QCOMPARE(topDialog()->message(), QString("Hết giờ đặt cược"));
        CPopUp::removePopUp(topDialog());
        hand->onRaiseButtonClicked("100");
        hand->onHigherBetButtonClicked();
        // A reply without data lifts the wait dialog and does nothing else; there is no text to
        // show and no stake to add.
        sends->last("white hand").reply(QJsonObject{{"code", 500}});
        QVERIFY(!V::isLoadingDialogShowing);
        QCOMPARE(hand->state().value("h"), QJsonValue(side(300, 1, 0)));
        QCOMPARE(dialogCount(), 0);

        // With time gone, an accepted bet's refresh closes the betting.
        push(WHC, {{"s", 2}, {"id", "r1"}, {"ida", 3}, {"rs", 1}, {"l", side(1500, 1)}, {"h", side(300, 1)}});
        // The pushed 1 is taken over at the count-down's next step. It shows after this second and
        // has run out after the one below, so the bet is sent in time and answered too late.
        settle(1000);
        hand->onRaiseButtonClicked("100");
        hand->onHigherBetButtonClicked();
        settle(1000);
        sends->last("white hand").reply(QJsonObject{{"data", QJsonObject{{"s", true}}}});
        QCOMPARE(status(), WhiteHand::CLOSED_TEXT);
        QVERIFY(!hand->highBetButton->isVisible());

        // A reply after closing.
        hand->onRaiseButtonClicked("100");
        hand->onHigherBetButtonClicked();
        const QJsonObject before = hand->state();
        // A copy of the callback, so that it can be called again after the pop-up has been
        // deleted.
        ServerLink::Reply late = sends->last("white hand").reply;
        hand->buttonCancel_clickHandler();
        // First case: closed, but the object still exists. The wait dialog must go even so, while
        // the state keeps its values.
        late(QJsonObject{{"data", QJsonObject{{"s", true}}}});
        QVERIFY(!V::isLoadingDialogShowing);
        QCOMPARE(hand->state(), before);
        settle();
        QVERIFY(!hand);
        // Second case: the object is gone, so the callback may neither reach for it nor show the
        // refusal's text.
        late(QJsonObject{{"data", QJsonObject{{"s", false}, {"msg", "x"}}}});
        QCOMPARE(dialogCount(), 0);
    }

    // Help text, history, top-up; the close icon and the back key close once.
    void icons()
    {
        open();
        // Clicked through the stage, which also shows that the icon is reachable and not covered.
        clickItem(stage->stage.get(), hand->helpIcon);
        QCOMPARE(topDialog()->message(), QString("Luật chơi Bạch Thủ"));
        CPopUp::removePopUp(topDialog());

        clickItem(stage->stage.get(), hand->historyIcon);
        QCOMPARE(sends->last("white hand").body, (QJsonObject{{"type", 5}, {"args", QJsonObject()}}));
        QVERIFY(V::isLoadingDialogShowing);
        // A refused history request ends with the wait dialog; no empty pop-up opens.
        sends->last("white hand").reply(QJsonObject{{"data", QJsonObject{{"s", false}}}});
        QVERIFY(!V::isLoadingDialogShowing);
        QCOMPARE(CPopUp::topPopUp(), hand.data());
        hand->onIconHistoryClicked();
        // An empty list is a valid answer and opens the history all the same.
        sends->last("white hand").reply(QJsonObject{{"data", QJsonObject{{"s", true}, {"hba", QJsonArray()}}}});
        QVERIFY(qobject_cast<AccountRecentSession *>(CPopUp::topPopUp()));
        CPopUp::closeTopPopUp();

        clickItem(stage->stage.get(), hand->coinIcon);
        QVERIFY(qobject_cast<TopupTabbedView *>(CPopUp::topPopUp()));
        CPopUp::closeTopPopUp();

        // The back key closes the top pop-up: the game.
        QVERIFY(CPopUp::closeTopPopUp());
        QVERIFY(!V::whiteHand);
        QCOMPARE(closes(), 1);
        // Closing leaves the object to a deferred deletion, so it is gone after this call and not
        // before.
        settle();
        QVERIFY(!hand);

        open();
        clickItem(stage->stage.get(), hand->closeIcon);
        QVERIFY(!CPopUp::isOnStack(hand));
        // One close from the back key and one from the icon, counted over the whole test.
        QCOMPARE(closes(), 2);
    }

    // The history: cells of one round as a table.
    void historyCells_data()
    {
        QTest::addColumn<QJsonObject>("round");
        QTest::addColumn<QStringList>("cells"); // time, dice, low, high, total
        QTest::addColumn<QString>("align");     // low and high: r(ight) or c(entre)
        const QJsonObject base{{"ti", "05/03 14:07"}, {"kqt", "4-3-3"}, {"kqn", 10}};
        // Starts from a copy of the base round; a field of the same name replaces the base's, as
        // kqn does in some rows.
        auto with = [&](std::initializer_list<std::pair<QString, QJsonValue>> fields) {
            QJsonObject o = base;
            for (const auto &f : fields)
                o.insert(f.first, f.second);
            return o;
        };
        // The total is what came back less what was staked: 950 + 0 - 500 = +450. 10 is worded as
        // low.
        QTest::newRow("won on low") << with({{"l", QJsonObject{{"c", 500}, {"w", 950}, {"r", 0}, {"wl", 0}}}})
                                    << QStringList{"05/03 14:07", "4-3-3\nThấp", "Cược: 500\nThắng: 950", "", "+450"}
                                    << "rc";
        // 0 + 1000 - 1000 = 0, and a total of 0 leaves the cell empty. With wl 1 the returned
        // amount is worded as the stake given back.
        QTest::newRow("stake back, 11 high")
            << with({{"kqn", 11}, {"kqt", "5-3-3"}, {"h", QJsonObject{{"c", 1000}, {"w", 0}, {"r", 1000}, {"wl", 1}}}})
            << QStringList{"05/03 14:07", "5-3-3\nCao", "", "Cược: 1.000\nNhận gốc: 1.000", ""} << "cr";
        // 1900 + 1000 - 2000 = +900. Here wl is 0 and the returned amount has the other wording.
        QTest::newRow("excess back and won")
            << with({{"l", QJsonObject{{"c", 2000}, {"w", 1900}, {"r", 1000}, {"wl", 0}}}})
            << QStringList{"05/03 14:07", "4-3-3\nThấp", "Cược: 2.000\nThắng: 1.900\nTrả lại: 1.000", "", "+900"}
            << "rc";
        // Without a stake its line stays empty but keeps its line break, so the winnings stand in
        // the second line. Such a cell is centred, as alignment to the right goes with a stake.
        QTest::newRow("won without a stake")
            << with({{"l", QJsonObject{{"c", 0}, {"w", 300}}}})
            << QStringList{"05/03 14:07", "4-3-3\nThấp", "\nThắng: 300", "", "+300"} << "cc";
        // The dice text is copied as it stands, while low or high comes from kqn, here 4. A loss
        // shows with its own minus sign.
        QTest::newRow("lost 2000 on high")
            << with({{"kqn", 4}, {"h", QJsonObject{{"c", 2000}, {"w", 0}, {"r", 0}, {"wl", 0}}}})
            << QStringList{"05/03 14:07", "4-3-3\nThấp", "", "Cược: 2.000", "-2.000"} << "cr";
        // Both sides go into one total: 1900 - 1000 is 900, 500 - 1000 is -500, together +400.
        // Fields left out count as 0.
        QTest::newRow("both sides") << with({{"l", QJsonObject{{"c", 1000}, {"w", 1900}}},
                                             {"h", QJsonObject{{"c", 1000}, {"r", 500}, {"wl", 0}}}})
                                    << QStringList{"05/03 14:07", "4-3-3\nThấp", "Cược: 1.000\nThắng: 1.900",
                                                   "Cược: 1.000\nTrả lại: 500", "+400"}
                                    << "rr";
        QTest::newRow("no part") << base << QStringList{"05/03 14:07", "4-3-3\nThấp", "", "", ""} << "cc";
        // Numbers sent as strings are read the same way, both for the sum, 12, and for the
        // amounts: 570 - 300 = +270.
        QTest::newRow("numbers as texts")
            << with({{"kqn", "12"}, {"h", QJsonObject{{"c", "300"}, {"w", "570"}}}})
            << QStringList{"05/03 14:07", "4-3-3\nCao", "", "Cược: 300\nThắng: 570", "+270"} << "cr";
    }
    void historyCells()
    {
        QFETCH(QJsonObject, round);
        QFETCH(QStringList, cells);
        QFETCH(QString, align);
        // Takes the round as a JSON text, the form in which the server's list holds its entries.
        const auto c = AccountRecentSession::cellsOf(QString::fromUtf8(QJsonDocument(round).toJson()));
        QVERIFY(c);
        QCOMPARE((QStringList{c->time, c->dice, c->low, c->high, c->total}), cells);
        QCOMPARE(QString(c->lowRight ? "r" : "c") + (c->highRight ? "r" : "c"), align);
    }

    // Rows newest first, alternate fills; entries that are not JSON texts of
    // objects are skipped; no entries, no rows.
    void historyRows()
    {
        const auto text = [](int c) {
            return QString::fromUtf8(QJsonDocument(QJsonObject{{"ti", QString("t%1").arg(c)},
                                                               {"kqt", "1-1-1"},
                                                               {"kqn", 3},
                                                               {"l", QJsonObject{{"c", c}}}})
                                         .toJson(QJsonDocument::Compact));
        };
        // Seven entries with three usable ones. The object in the list is skipped although its
        // content would do, because an entry has to be a text.
        const QJsonArray hba{text(1), "not json", text(2), "[1, 2]", QJsonObject{{"ti", "x"}}, 5, text(3)};
        auto *history = new AccountRecentSession({{"s", true}, {"hba", hba}});
        CPopUp::addAndShowPopUp(history);
        QCOMPARE(history->shown.size(), 3);
        // The order is the reverse of the list's: its last entry is the newest round.
        QCOMPARE(history->shown[0].time, QString("t3"));
        QCOMPARE(history->shown[2].time, QString("t1"));
        const QList<DisplayObject *> rows = history->rows->displayChildren();
        // The fills alternate over the rows shown, so entries that were skipped leave no two equal
        // neighbours.
        QCOMPARE(qobject_cast<Box *>(rows[0])->fillColor(), 0x6BD7FFu);
        QCOMPARE(qobject_cast<Box *>(rows[1])->fillColor(), 0xC1C1C1u);
        QCOMPARE(qobject_cast<Box *>(rows[2])->fillColor(), 0x6BD7FFu);
        // Rows are 40 high, or as tall as a cell of several lines needs.
        QVERIFY(rows[0]->height() >= 40 * CData::ratio);
        // These rounds have a single line for the stake, so the row must stay lower than three
        // lines of text.
        QVERIFY(rows[0]->height() < 3 * 22 * CData::ratio);
        QCOMPARE(rows[1]->y() - rows[0]->y(), rows[0]->height() + 1 * CData::ratio);
        QCOMPARE(history->rowLabels[0][2]->textAlign(), QString("right"));
        QCOMPARE(history->width(), 700 * CData::ratio);
        CPopUp::closeTopPopUp();

        auto *empty = new AccountRecentSession({{"s", true}});
        // Without the list there is not even a scroller, so code that uses it has to test for
        // null.
        QVERIFY(!empty->scroller);
        QVERIFY(empty->shown.isEmpty());
        // Deleted by hand because it was not given to CPopUp, which looks after the other one.
        delete empty;
    }

    // Pictures of the pop-up in each phase and of the history.
    void look()
    {
        // Larger than the 800 by 480 of init(), for readable pictures. The test compares nothing;
        // its product is the saved shots.
        stage = std::make_unique<StageFixture>(1280, 720);
        CData::userHandshakeData.insert("cc", 1500000);
        open();
        QJsonObject round{{"id", "BT000042"}, {"rsl", results(30)}};
        round.insert("s", 1);
        round.insert("rs", 4);
        push(WH, round);
        saveShot(stage->stage.get(), "whitehand-rolling");
        push(WHA, {{"s", 2}, {"id", "BT000042"}, {"rs", 25}, {"l", side(125000, 4)}, {"h", side(2300000, 12)}});
        settle(1000);
        // 50000 and then doubled, so the picture shows 100000 staged, within the 1500000 coins set
        // above.
        hand->onRaiseButtonClicked("50000");
        hand->onRaiseButtonClicked("x2");
        saveShot(stage->stage.get(), "whitehand-betting-staged");
        for (int i = 0; i < 10; ++i)
            push(
                WHM,
                {{"t", 3},
                 {"data",
                  QJsonObject{
                      {"m", QString("Người %1 +%2").arg(i + 1).arg(Common::formatVND(QString::number((i + 1) * 5000)))},
                      {"ih", i % 2}}}});
        // All lines start at the same height and would cover each other. Each pair is moved 34
        // units further up, so the picture looks as if they had come one after another.
        for (int i = 0; i < 10; ++i) {
            auto *line = hand->floatingLayer->displayChildren().at(i);
            line->setY(line->y() - (i / 2) * 34 * CData::ratio);
        }
        saveShot(stage->stage.get(), "whitehand-floating");
        settle(4000);
        settle(1000);
        push(WHC,
             {{"s", 2}, {"id", "BT000042"}, {"ida", 9}, {"rs", 2}, {"l", side(725000, 9)}, {"h", side(2300000, 12)}});
        // The 2 is taken over at the next step, then comes 1, and the third second brings the
        // closing text.
        settle(3000);
        saveShot(stage->stage.get(), "whitehand-betting-closed");
        push(WHA, {{"s", 3}, {"id", "BT000042"}, {"d", QJsonArray{2, 3, 5}}, {"rsl", results(30)}});
        // The third step is the largest size of the blink, and 2 + 3 + 5 = 10 lights the low
        // title.
        settle(WhiteHand::BLINK_STEP_MS * 3);
        saveShot(stage->stage.get(), "whitehand-result");

        // By i % 3 a round has a stake on low alone, on high alone or on both, which gives the
        // picture every mix of filled and empty cells.
        auto history = [](int n) {
            QJsonArray hba;
            for (int i = 0; i < n; ++i) {
                // kqn fits the dice text: the first die is i % 6 + 1 and the others add 7, so i =
                // 0 gives "1-3-4" and 8.
                QJsonObject e{{"ti", QString("05/03 14:%1").arg(10 + i)},
                              {"kqt", QString("%1-3-4").arg(i % 6 + 1)},
                              {"kqn", i % 6 + 8}};
                if (i % 3 != 1)
                    e.insert("l", QJsonObject{{"c", 10000 * (i + 1)},
                                              {"w", i % 2 ? 0 : 19000 * (i + 1)},
                                              {"r", i % 4 == 0 ? 5000 : 0},
                                              {"wl", 0}});
                if (i % 3 != 0)
                    e.insert("h", QJsonObject{{"c", 20000}, {"w", 0}, {"r", i % 3 == 2 ? 20000 : 0}, {"wl", 1}});
                hba.append(QString::fromUtf8(QJsonDocument(e).toJson(QJsonDocument::Compact)));
            }
            return hba;
        };
        CPopUp::addAndShowPopUp(new AccountRecentSession({{"s", true}, {"hba", history(9)}}));
        saveShot(stage->stage.get(), "whitehand-history");
        CPopUp::closeTopPopUp();
        // The list is there but empty, the look of the history for a player without rounds.
        CPopUp::addAndShowPopUp(new AccountRecentSession({{"s", true}, {"hba", QJsonArray()}}));
        saveShot(stage->stage.get(), "whitehand-history-empty");
        CPopUp::closeTopPopUp();
    }
};

QTEST_MAIN(TestWhiteHand)
#include "tst_whitehand.moc"
