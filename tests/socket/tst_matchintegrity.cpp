/*
 * Drives MatchIntegrity through a fake table and a hand-moved clock, and checks which match
 * actions play, in what order and what is sent to the server. A test sets the starting number with
 * resetMatchIDA2, pushes actions as if received, answers history requests where needed and
 * compares the recorded plays. The rules held are that numbered actions play once and in order,
 * that one or two missing numbers are fetched, and that a wider gap asks for the whole table.
 * Actions of another match must neither play nor block the genuine ones. Time passes only through
 * Clock::advance, so delays are exact.
 */
#include "FakeMatchTable.h"

#include "socket/EventVariants.h"
#include "socket/MatchIDA.h"
#include "socket/MatchIntegrity.h"
#include "support/Clock.h"

#include <QJsonArray>
#include <QTest>
#include <memory>

// Qt Test calls init before and cleanup after each test, and for each data row again, so no test
// sees the state of another. Played entries are written as mid:ida, with "-" for a part the action
// lacks.
class MatchIntegrityTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeMatchTable> table;
    // Built on *table and declared after it, so that it is also destroyed before it.
    std::unique_ptr<MatchIntegrity> mi;

    // Runs within the call: when nothing holds an action back, it has already played on return.
    // Many tests therefore compare right after a push, without moving the clock.
    void push(const QJsonObject &action) { mi->onMatchActionReceived(action); }
    static QJsonObject act(int ida, const QString &mid = "X") { return FakeMatchTable::action(ida, mid); }

private slots:
    void init()
    {
        // The clock is made manual before MatchIntegrity is built, so that nothing in a test runs
        // on real time.
        Clock::setManual(true);
        table = std::make_unique<FakeMatchTable>();
        mi = std::make_unique<MatchIntegrity>(*table);
    }
    void cleanup()
    {
        // mi goes before the table it refers to, and the clock is released last, when neither
        // object is left to use it.
        mi.reset();
        table.reset();
        Clock::setManual(false);
    }

    void stoppedUntilFirstReset()
    {
        push(act(1));
        Clock::advance(1000);
        QVERIFY(table->plays.isEmpty());
        QVERIFY(mi->isChecking());
        // The arguments are the match id, the status (0 means the hand has not started), the local
        // number and whether the old id is remembered. The local number is the last one counted as
        // played, so 0 makes action 1 the next.
        mi->resetMatchIDA2(QString("X"), 1, 0, false);
        // The check left waiting by the early push finds the sequence started at its next test,
        // within 200 ms. The action is delayed until the reset, not lost.
        Clock::advance(200);
        QCOMPARE(table->played(), QStringList{"X:1"});
    }

    void inOrderAndDuplicates()
    {
        mi->resetMatchIDA2(QString("X"), 1, 10, false);
        push(act(11));
        push(act(12));
        // By now the local number is 12, so both repeats are at or below it and are dropped
        // without a play or a request.
        push(act(11));
        push(act(12));
        Clock::advance(1000);
        QCOMPARE(table->playedIdas(), (QList<int>{11, 12}));
        QCOMPARE(mi->ida, 12);
        QVERIFY(table->sent.isEmpty());
        QVERIFY(!mi->isChecking());
    }

    void gapOfOneFilledByLateArrival()
    {
        mi->resetMatchIDA2(QString("X"), 1, 10, false);
        push(act(12));
        // 12 arrives at local number 10, so just 11 is missing. It is asked for at once, in a
        // single request, and 12 waits in store.
        QCOMPARE(table->history().size(), 1);
        QCOMPARE(table->history().first().body,
                 (QJsonObject{{"mid", "X"}, {"tid", "t7"}, {"ida", 11}, {"tour", false}, {"lox", "t7"}}));
        QVERIFY(table->plays.isEmpty());

        // The missing action arrives by the ordinary way before the reply. It plays at once and 12
        // follows in the same call.
        push(act(11));
        QCOMPARE(table->playedIdas(), (QList<int>{11, 12}));

        // The reply brings 11 again: nothing plays twice.
        QVERIFY(table->answerHistory(FakeMatchTable::historyReply(act(11))));
        Clock::advance(1000);
        QCOMPARE(table->playedIdas(), (QList<int>{11, 12}));
        QCOMPARE(mi->ida, 12);

        push(act(13));
        Clock::advance(200);
        QCOMPARE(table->playedIdas(), (QList<int>{11, 12, 13}));
        // Still the one request from the start: 13 follows 12 directly, so nothing is missing.
        QCOMPARE(table->history().size(), 1);
    }

    void gapOfTwoFetchedDownwardPlayedUpward()
    {
        mi->resetMatchIDA2(QString("X"), 1, 10, false);
        // 13 at local number 10 lacks 12 and 11. The higher is asked for first and 11 only after
        // 12 has come; nothing plays until 11 closes the gap, then all three play in one go.
        push(act(13));
        QVERIFY(table->answerHistory(FakeMatchTable::historyReply(act(12))));
        QCOMPARE(table->history().size(), 2);
        QCOMPARE(table->history().at(0).body.value("ida").toInt(), 12);
        QCOMPARE(table->history().at(1).body.value("ida").toInt(), 11);
        QVERIFY(table->plays.isEmpty());
        QVERIFY(table->answerHistory(FakeMatchTable::historyReply(act(11))));
        QCOMPARE(table->playedIdas(), (QList<int>{11, 12, 13}));
        QCOMPARE(mi->ida, 13);
        QVERIFY(!mi->isChecking());
    }

    // Local number 10, action 12 arrives; the replies for 11 come in order.
    void historyReplies_data()
    {
        // requests counts all history requests sent, repeats included; localIda is the number
        // reached at the end, still 10 if the gap was given up.
        QTest::addColumn<QJsonArray>("replies");
        QTest::addColumn<int>("requests");
        QTest::addColumn<QStringList>("played");
        QTest::addColumn<int>("resyncs");
        QTest::addColumn<int>("localIda");

        const QJsonObject err{{"err", "timeout"}};
        const QJsonObject with11 = FakeMatchTable::historyReply(act(11));
        QTest::newRow("data") << QJsonArray{with11} << 1 << QStringList{"X:11", "X:12"} << 0 << 12;
        // An empty reply counts as an answer: number 11 is played as an entry without a match id,
        // and the sequence moves on to 12 rather than stalling.
        QTest::newRow("empty data") << QJsonArray{QJsonObject{{"data", QJsonArray{}}}} << 1
                                    << QStringList{"-:11", "X:12"} << 0 << 12;
        QTest::newRow("one error") << QJsonArray{err, with11} << 2 << QStringList{"X:11", "X:12"} << 0 << 12;
        // The err value may be text or a number. Three failures are each followed by a new
        // request, so the fourth can still succeed.
        QTest::newRow("three errors") << QJsonArray{err, QJsonObject{{"err", 1}}, err, with11} << 4
                                      << QStringList{"X:11", "X:12"} << 0 << 12;
        // The presence of err is not enough to make a failure; a false value leaves the reply
        // valid, and its empty data is handled as above.
        QTest::newRow("err false is no error") << QJsonArray{QJsonObject{{"err", false}, {"data", QJsonArray{}}}}
                                               << 1 << QStringList{"-:11", "X:12"} << 0 << 12;
        // The fourth failure ends the attempts: no fifth request, one resync, and the local number
        // stays where it was.
        QTest::newRow("four errors") << QJsonArray{err, err, err, err} << 4 << QStringList{} << 1 << 10;
        QTest::newRow("unreadable replies count as errors")
            << QJsonArray{QJsonObject{}, QJsonObject{{"data", "x"}}, QJsonObject{{"data", QJsonArray{1}}},
                          FakeMatchTable::historyReply(QJsonObject{{"ida", "11"}})}
            << 4 << QStringList{} << 1 << 10;
        // A readable reply that belongs to match Z is not asked for again. One request is followed
        // straight by the resync.
        QTest::newRow("reply of another hand") << QJsonArray{FakeMatchTable::historyReply(act(11, "Z"))} << 1
                                               << QStringList{} << 1 << 10;
    }
    void historyReplies()
    {
        QFETCH(QJsonArray, replies);
        mi->resetMatchIDA2(QString("X"), 1, 10, false);
        push(act(12));
        for (const auto &r : replies)
            QVERIFY(table->answerHistory(r.toObject()));
        Clock::advance(1000);

        QFETCH(int, requests);
        QFETCH(QStringList, played);
        QFETCH(int, resyncs);
        QFETCH(int, localIda);
        QCOMPARE(table->history().size(), requests);
        QCOMPARE(table->played(), played);
        QCOMPARE(table->tableEvents(TABLE_EVENT::RESYNC).size(), resyncs);
        QCOMPARE(mi->ida, localIda);
        // Whether filled or given up, the gap must release the gate; otherwise later checks would
        // wait for good.
        QVERIFY(!mi->isChecking());
        if (played.isEmpty()) {
            // Given up: the later action stays stored and plays once its
            // predecessor arrives after all.
            push(act(11));
            QCOMPARE(table->playedIdas(), (QList<int>{11, 12}));
        }
    }

    void bigGapAsksOneResync_data()
    {
        QTest::addColumn<int>("ida");
        QTest::addColumn<bool>("tableShown");
        // 14 at local number 10 lacks 11, 12 and 13, the smallest gap that is not fetched number
        // by number. gapOfTwoFetchedDownwardPlayedUpward covers the widest one that is.
        QTest::newRow("three missing") << 14 << true;
        QTest::newRow("many missing") << 60 << true;
        QTest::newRow("three missing, no table screen") << 14 << false;
    }
    void bigGapAsksOneResync()
    {
        QFETCH(int, ida);
        QFETCH(bool, tableShown);
        // Without a table screen the gap is handled the same way, except that no resync is sent.
        table->table = tableShown;
        mi->resetMatchIDA2(QString("X"), 1, 10, false);
        push(act(ida));
        Clock::advance(1000);
        QVERIFY(table->history().isEmpty());
        QVERIFY(table->plays.isEmpty());
        // The number does not jump to the far action; only actions that play move it on.
        QCOMPARE(mi->ida, 10);
        if (tableShown) {
            QCOMPARE(table->sent.size(), 1);
            QCOMPARE(table->sent.first().name, QString("table event"));
            QCOMPARE(table->sent.first().body,
                     (QJsonObject{{"type", 1}, {"params", QJsonObject{{"tid", "t7"}, {"tour", false}}}, {"lox", "t7"}}));
        } else {
            QVERIFY(table->sent.isEmpty());
        }
    }

    void bigGapActionPlaysWhenPredecessorsCome()
    {
        // The resync for the wide gap does not discard 14. It stays in its slot, and once 11 to 13
        // have come it plays after them without being sent again.
        mi->resetMatchIDA2(QString("X"), 1, 10, false);
        push(act(14));
        for (int n = 11; n <= 13; ++n)
            push(act(n));
        Clock::advance(1000);
        QCOMPARE(table->playedIdas(), (QList<int>{11, 12, 13, 14}));
    }

    void earlierNumbersIgnored()
    {
        mi->resetMatchIDA2(QString("X"), 1, 5, false);
        // Both numbers are at or below the local 5. They count as already played, so they neither
        // play nor make the sequence ask for anything.
        push(act(1));
        push(act(5));
        Clock::advance(1000);
        QVERIFY(table->plays.isEmpty());
        QVERIFY(table->sent.isEmpty());
        QCOMPARE(mi->ida, 5);
    }

    void malformedActionsDropped_data()
    {
        // The column holds a QJsonValue and not an object, so that a body that is no object at all
        // can be given too.
        QTest::addColumn<QJsonValue>("body");
        QTest::newRow("not an object") << QJsonValue(QJsonArray{1});
        QTest::newRow("ida as text") << QJsonValue(QJsonObject{{"ida", "11"}, {"mid", "X"}});
        QTest::newRow("ida not whole") << QJsonValue(QJsonObject{{"ida", 11.5}, {"mid", "X"}});
        QTest::newRow("ida 0") << QJsonValue(QJsonObject{{"ida", 0}, {"mid", "X"}});
        QTest::newRow("ida negative") << QJsonValue(QJsonObject{{"ida", -3}, {"mid", "X"}});
        // A whole number in JSON terms, but far too large for an int, so it must be refused rather
        // than converted.
        QTest::newRow("ida huge") << QJsonValue(QJsonObject{{"ida", 1e300}, {"mid", "X"}});
        QTest::newRow("mid as number") << QJsonValue(QJsonObject{{"ida", 11}, {"mid", 7}});
    }
    void malformedActionsDropped()
    {
        QFETCH(QJsonValue, body);
        mi->resetMatchIDA2(QString("X"), 1, 10, false);
        // Must come before the call that logs. It also makes the warning compulsory: Qt Test fails
        // a test whose announced message never appears.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("match action dropped"));
        mi->onMatchActionReceived(body);
        Clock::advance(1000);
        QVERIFY(table->plays.isEmpty());
        QVERIFY(table->sent.isEmpty());
        QCOMPARE(mi->ida, 10);
        // The dropped body has left no trace: 11 is still the next number and plays at once.
        push(act(11));
        QCOMPARE(table->playedIdas(), QList<int>{11});
    }

    void withoutIdaPlaysAtOnceEvenWhileAnotherPlays()
    {
        // Each play now stays unfinished until the test calls its completion, which allows it to
        // look at the state between two actions.
        table->autoComplete = false;
        mi->resetMatchIDA2(QString("X"), 1, 10, false);
        push(act(11));
        QCOMPARE(table->played(), QStringList{"X:11"});
        // Without a number the action has no place in the sequence, so it neither waits for 11 nor
        // changes the local number.
        push(QJsonObject{{"mid", "X"}, {"a", 5}});
        QCOMPARE(table->played(), (QStringList{"X:11", "X:-"}));
        // Its check holds the gate until it completes; 12 is stored meanwhile.
        push(act(12));
        QVERIFY(mi->isChecking());
        // Ending 11 lets 12 follow although the unnumbered action is still playing. The sequence
        // waits only for its own actions, while the gate stays closed for checks.
        table->plays[0].completion();
        QCOMPARE(table->played(), (QStringList{"X:11", "X:-", "X:12"}));
        table->plays[1].completion();
        table->plays[2].completion();
        Clock::advance(200);
        QVERIFY(!mi->isChecking());
        QCOMPARE(mi->ida, 12);
    }

    void adoptsNumberAfterSnapshotWithoutIda()
    {
        // -1 stands for a snapshot that gave no number. The first numbered action is then taken as
        // the next one, so 37 plays without any gap being seen before it.
        mi->resetMatchIDA2(QString("X"), 1, -1, false);
        push(act(37));
        QCOMPARE(table->playedIdas(), QList<int>{37});
        QCOMPARE(mi->ida, 37);
        push(act(38));
        QCOMPARE(table->playedIdas(), (QList<int>{37, 38}));
    }

    // The guess of a snapshot without a number is shown wrong by an earlier
    // action: the table is asked for once, at the adopted number too.
    void earlierActionAfterAdoptionAsksForTheTable()
    {
        mi->resetMatchIDA2(QString("X"), 1, -1, false);
        push(act(38));
        // A repeat of the adopted number is an ordinary duplicate and casts no doubt on the guess,
        // so nothing is sent.
        push(act(38));
        Clock::advance(1000);
        QCOMPARE(table->playedIdas(), QList<int>{38});
        QVERIFY(table->sent.isEmpty());

        // 37 shows that the hand had not got as far as the guess assumed. It is not played, since
        // 38 already has been; the table is asked for instead, and 36 causes no second request.
        push(act(37));
        push(act(36));
        Clock::advance(1000);
        QCOMPARE(table->playedIdas(), QList<int>{38});
        QCOMPARE(table->tableEvents(TABLE_EVENT::RESYNC).size(), 1);
        QCOMPARE(table->forcedUpdates, 1);
        QVERIFY(table->history().isEmpty());
        // The number never steps back to the earlier action, so 39 below is still the next one.
        QCOMPARE(mi->ida, 38);
        QVERIFY(!mi->isChecking());
        // Later actions go on meanwhile.
        push(act(39));
        QCOMPARE(table->playedIdas(), (QList<int>{38, 39}));
    }

    // Numbers past 199 take slots like any other.
    void numbersFrom200_data()
    {
        QTest::addColumn<int>("local");
        QTest::addColumn<QList<int>>("arrivals");
        QTest::addColumn<QList<int>>("played");
        // Rows with arrivals in order show that the passage from 199 to 200 is no gap. The rows
        // with swapped arrivals also need the later action to be stored and found again under its
        // high number.
        QTest::newRow("across 199/200") << 198 << QList<int>{199, 200, 201} << QList<int>{199, 200, 201};
        QTest::newRow("200 before 199") << 198 << QList<int>{200, 199} << QList<int>{199, 200};
        // 5001 at local number 4999 first asks for 5000, and no reply is given here; the late
        // arrival of 5000 fills the gap by itself.
        QTest::newRow("far on") << 4999 << QList<int>{5001, 5000} << QList<int>{5000, 5001};
        QTest::newRow("adopted at 200") << -1 << QList<int>{200, 201} << QList<int>{200, 201};
    }
    void numbersFrom200()
    {
        QFETCH(int, local);
        QFETCH(QList<int>, arrivals);
        QFETCH(QList<int>, played);
        mi->resetMatchIDA2(QString("X"), 1, local, false);
        for (int n : arrivals)
            push(act(n));
        Clock::advance(1000);
        QCOMPARE(table->playedIdas(), played);
        // Read from the sequence object itself, so that its own count is checked and not just what
        // the table recorded.
        QCOMPARE(mi->matchIDA()->currentIda(), played.last());
        QVERIFY(table->tableEvents(TABLE_EVENT::RESYNC).isEmpty());
    }

    void notStartedResetCountsFromZero()
    {
        // Status 0 overrides the number given: 40 is ignored and counting starts at 0, which makes
        // 1 the next action.
        mi->resetMatchIDA2(QString("X"), 0, 40, false);
        QCOMPARE(mi->ida, 0);
        push(act(1));
        QCOMPARE(table->playedIdas(), QList<int>{1});
    }

    // After a hand of X at local number 5, a reset as given, then one action.
    void matchFilter_data()
    {
        QTest::addColumn<QString>("newMatch"); // empty: none
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("keepOld");
        QTest::addColumn<QString>("tableMatch"); // empty: no current match
        QTest::addColumn<QJsonObject>("action");
        QTest::addColumn<bool>("plays");
        QTest::addColumn<QString>("matchAfter");

        // keepOld remembers X as the hand that has ended, so its action is ignored and no match id
        // is set. The third row passes false, and the same action is then taken as the start of a
        // new hand.
        QTest::newRow("new hand: previous hand ignored") << "" << 0 << true << "" << act(1, "X") << false << "";
        QTest::newRow("new hand: new id adopted") << "" << 0 << true << "" << act(1, "Y") << true << "Y";
        QTest::newRow("old id not kept: adopted") << "" << 0 << false << "" << act(1, "X") << true << "X";
        QTest::newRow("running hand: other match ignored") << "Y" << 1 << false << "" << act(1, "Z") << false << "Y";
        QTest::newRow("running hand: own match") << "Y" << 1 << false << "" << act(1, "Y") << true << "Y";
        // An action that names no match is credited to the table's current match, whose id is
        // adopted. Without one, as in the next row, it still plays and the id stays unknown.
        QTest::newRow("no mid: table's match adopted")
            << "" << 0 << true << "M" << QJsonObject{{"ida", 1}, {"a", 11}} << true << "M";
        QTest::newRow("no mid, no table match") << "" << 0 << true << "" << QJsonObject{{"ida", 1}, {"a", 11}} << true
                                                << "";
        QTest::newRow("null mid is no mid")
            << "" << 0 << true << "M" << QJsonObject{{"ida", 1}, {"mid", QJsonValue::Null}} << true << "M";
    }
    void matchFilter()
    {
        QFETCH(QString, newMatch);
        QFETCH(int, status);
        QFETCH(bool, keepOld);
        QFETCH(QString, tableMatch);
        QFETCH(QJsonObject, action);
        QFETCH(bool, plays);
        QFETCH(QString, matchAfter);

        mi->resetMatchIDA2(QString("X"), 1, 5, false);
        if (!tableMatch.isEmpty())
            table->currentMatch = tableMatch;
        // An empty text in the row stands for no match id. The local number is 0 in each row, so
        // action 1 is next and only the match decides whether it plays.
        mi->resetMatchIDA2(newMatch.isEmpty() ? std::nullopt : std::optional<QString>(newMatch), status, 0, keepOld);
        push(action);
        Clock::advance(1000);
        QCOMPARE(table->plays.size(), plays ? 1 : 0);
        QCOMPARE(mi->match_id.value_or(QString()), matchAfter);
    }

    // A late action of the previous hand X must not take the slot of the
    // genuine action of the new hand Y.
    void staleActionTakesNoSlot_data()
    {
        // An empty newMatch makes one not-started reset without an id, "-" makes two of them, and
        // other texts start a running hand with that id.
        QTest::addColumn<QString>("newMatch");
        QTest::addColumn<QJsonArray>("arrivals");
        QTest::addColumn<QStringList>("played");

        QTest::newRow("after a new hand") << "" << QJsonArray{act(1, "X"), act(1, "Y")} << QStringList{"Y:1"};
        QTest::newRow("after a running-hand snapshot")
            << "Y" << QJsonArray{act(1, "X"), act(1, "Y")} << QStringList{"Y:1"};
        // 2 of Y arrives first, so 1 is being fetched when the stale 1 of X comes in. X must be
        // turned away even then, or it would fill the gap that the genuine 1 of Y is meant to
        // close.
        QTest::newRow("while a fetch holds the gate")
            << "" << QJsonArray{act(2, "Y"), act(1, "X"), act(1, "Y")} << QStringList{"Y:1", "Y:2"};
        // Had X taken slots 2 and 3, the genuine actions of Y would look like duplicates and be
        // dropped.
        QTest::newRow("later slots too")
            << "Y" << QJsonArray{act(2, "X"), act(3, "X"), act(1, "Y"), act(2, "Y"), act(3, "Y")}
            << QStringList{"Y:1", "Y:2", "Y:3"};
        // A second not-started reset ("match changed" twice) still knows X.
        QTest::newRow("after two new-hand resets")
            << "-" << QJsonArray{act(1, "X"), act(1, "Y")} << QStringList{"Y:1"};
    }
    void staleActionTakesNoSlot()
    {
        QFETCH(QString, newMatch);
        QFETCH(QJsonArray, arrivals);
        QFETCH(QStringList, played);
        mi->resetMatchIDA2(QString("X"), 1, 5, false);
        if (newMatch == "-") {
            // The second reset comes when no current id is left. It must not replace the
            // remembered X by nothing, or the late action of X would be adopted.
            mi->resetMatchIDA2(std::nullopt, 0, 0, true);
            mi->resetMatchIDA2(std::nullopt, 0, 0, true);
        } else if (newMatch.isEmpty())
            mi->resetMatchIDA2(std::nullopt, 0, 0, true);
        else
            mi->resetMatchIDA2(newMatch, 1, 0, false);
        for (const auto &a : arrivals)
            push(a.toObject());
        Clock::advance(1000);
        QCOMPARE(table->played(), played);
    }

    // While no match id is known, an action of a third match may be stored;
    // when the check then rejects it, its slot is freed for the genuine one.
    void rejectedActionLeavesItsSlot()
    {
        table->autoComplete = false;
        // Neither a current nor a previous match is known, so no action can be turned away by its
        // id on arrival.
        mi->resetMatchIDA2(std::nullopt, 0, 0, true);
        push(QJsonObject{{"a", 5}}); // unnumbered, no match: holds the gate while it plays
        push(act(1, "Y"));
        push(act(2, "Z"));
        // 1 of Y is the next number and plays although the gate is held. 2 of Z waits in the slot
        // behind it.
        QCOMPARE(table->played(), (QStringList{"-:-", "Y:1"}));
        table->plays[0].completion();
        Clock::advance(1000); // the checks run: Y adopted, Z rejected
        QCOMPARE(mi->match_id.value_or(QString()), QString("Y"));
        // 1 has ended and the next slot is looked at. Had Z not been removed from it, Z would play
        // here as number 2.
        table->plays[1].completion();
        QCOMPARE(table->played(), (QStringList{"-:-", "Y:1"}));
        push(act(2, "Y"));
        QCOMPARE(table->played(), (QStringList{"-:-", "Y:1", "Y:2"}));
    }

    void busyFlagHoldsAndResumes()
    {
        mi->resetMatchIDA2(QString("X"), 1, 10, false);
        // The flag is set before the first push, so both actions are stored and none starts. They
        // must start by themselves once the flag falls, with no new arrival to prompt them.
        table->busy = true;
        push(act(11));
        push(act(12));
        Clock::advance(1100);
        QVERIFY(table->plays.isEmpty());
        QVERIFY(mi->matchIDA()->isWaiting());
        table->busy = false;
        // The busy flag is tested again every 100 ms. The 1100 ms above end exactly on such a
        // test, so the next is a full 100 ms away: nothing at 99, both actions at 100.
        Clock::advance(99);
        QVERIFY(table->plays.isEmpty());
        Clock::advance(1);
        QCOMPARE(table->playedIdas(), (QList<int>{11, 12}));
        QVERIFY(!mi->matchIDA()->isWaiting());
    }

    void busyFlagNeverInterruptsAPlayingAction()
    {
        table->autoComplete = false;
        mi->resetMatchIDA2(QString("X"), 1, 10, false);
        push(act(11));
        push(act(12));
        // Set while 11 is playing, the flag does not stop 11 from completing; it only keeps 12
        // from starting. Between the two nothing is being processed.
        table->busy = true;
        table->plays[0].completion();
        Clock::advance(500);
        QCOMPARE(table->playedIdas(), QList<int>{11});
        QVERIFY(!mi->matchIDA()->isProcessing());
        table->busy = false;
        Clock::advance(100);
        QCOMPARE(table->playedIdas(), (QList<int>{11, 12}));
        QVERIFY(mi->matchIDA()->isProcessing());
    }

    void secondCompletionIgnored()
    {
        table->autoComplete = false;
        mi->resetMatchIDA2(QString("X"), 1, 10, false);
        push(act(11));
        push(act(12));
        push(act(13));
        table->plays[0].completion();
        // The warning is part of the expected result, and its absence would fail the test.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("completed twice"));
        // Taken at face value, this second call would end 12, which is still playing, and start 13
        // beside it. The number stays at 11 until 12 completes by its own callback.
        table->plays[0].completion();
        QCOMPARE(table->playedIdas(), (QList<int>{11, 12}));
        QCOMPARE(mi->matchIDA()->currentIda(), 11);
        table->plays[1].completion();
        QCOMPARE(table->playedIdas(), (QList<int>{11, 12, 13}));
    }

    void stoppedChecksWaitAndMeetTheNewMatch()
    {
        mi->resetMatchIDA2(QString("X"), 1, 10, false);
        mi->stopMatchIDA();
        // Stopping removes the sequence object, and the test clears the match id itself. With
        // neither left, both pushes below wait as checks instead of being judged.
        mi->match_id.reset();
        QVERIFY(!mi->matchIDA());
        push(act(11, "X"));
        push(act(1, "Y"));
        Clock::advance(2000);
        QVERIFY(table->plays.isEmpty());
        // The waiting checks are judged against the match that is current when they run, not when
        // they arrived: 11 of X is rejected and 1 of Y plays.
        mi->resetMatchIDA2(QString("Y"), 1, 0, false);
        Clock::advance(1000);
        QCOMPARE(table->played(), QStringList{"Y:1"});
        QVERIFY(!mi->isChecking());
    }

    void playingActionCompletesAfterStopAndNothingFollows()
    {
        table->autoComplete = false;
        mi->resetMatchIDA2(QString("X"), 1, 10, false);
        push(act(11));
        push(act(12));
        mi->stopMatchIDA();
        // The callback handed out before the stop may still be called. It ends 11 but must not
        // start 12, since there is no sequence to continue.
        table->plays[0].completion();
        Clock::advance(1000);
        QCOMPARE(table->playedIdas(), QList<int>{11});
        // The check of 12 is still waiting for a new start, as in stoppedUntilFirstReset.
        QVERIFY(mi->isChecking());
    }

    // A fetch begun before a reset must not move the new sequence.
    void replyAfterResetChangesNothing_data()
    {
        // Each kind of reply would do something different if it were accepted: play 11, step over
        // 11, or ask once more.
        QTest::addColumn<QJsonObject>("reply");
        QTest::newRow("data") << FakeMatchTable::historyReply(act(11));
        QTest::newRow("empty") << QJsonObject{{"data", QJsonArray{}}};
        QTest::newRow("error") << QJsonObject{{"err", 1}};
    }
    void replyAfterResetChangesNothing()
    {
        QFETCH(QJsonObject, reply);
        mi->resetMatchIDA2(QString("X"), 1, 10, false);
        push(act(12));
        QCOMPARE(table->history().size(), 1);
        // The request for 11 is still open here. Its reply comes when Y stands at 20 and has to be
        // ignored.
        mi->resetMatchIDA2(QString("Y"), 1, 20, false);
        QVERIFY(table->answerHistory(reply));
        Clock::advance(1000);
        QVERIFY(table->plays.isEmpty());
        // Still the one request made before the reset, so the error row has not led to a repeat
        // either.
        QCOMPARE(table->history().size(), 1);
        QCOMPARE(mi->ida, 20);
        QVERIFY(!mi->isChecking());
        push(act(21, "Y"));
        QCOMPARE(table->played(), QStringList{"Y:21"});
        QCOMPARE(mi->ida, 21);
    }

    // A reset while an unfilled check waits on a played action (stored by the
    // check itself) must not let that check clear the new gate later.
    void staleCheckLeavesNewGateAlone()
    {
        table->autoComplete = false;
        mi->resetMatchIDA2(QString("X"), 1, 10, false);
        push(act(11));
        // Hold the gate with an unnumbered action, then reset and start a
        // new check that holds the gate on a fetch.
        push(QJsonObject{{"mid", "X"}, {"a", 5}});
        QVERIFY(mi->isChecking());
        // The reset opens the gate that the unnumbered action of X was holding. 2 of Y then closes
        // it again on behalf of the new sequence, while 1 is being fetched.
        mi->resetMatchIDA2(QString("Y"), 1, 0, false);
        push(act(2, "Y"));
        QVERIFY(mi->isChecking());
        QCOMPARE(table->history().size(), 1);
        // The old action ends late. If its check opened the gate now, another check could run
        // while the fetch for Y is unanswered.
        table->plays[1].completion(); // the old unnumbered action ends
        QVERIFY(mi->isChecking());
    }

    void gateSerialisesChecks()
    {
        mi->resetMatchIDA2(QString("X"), 1, 10, false);
        push(act(12)); // fetch 11 holds the gate
        // Measured from local number 10, 14 looks like a gap wide enough for a resync. It has to
        // wait for the fetch of 11; after that 12 has played and only 13 is missing.
        push(act(14));
        Clock::advance(1000);
        QVERIFY(table->tableEvents(TABLE_EVENT::RESYNC).isEmpty());
        QVERIFY(table->answerHistory(FakeMatchTable::historyReply(act(11))));
        QCOMPARE(table->playedIdas(), (QList<int>{11, 12}));
        // The waiting check of 14 runs at its next test: one missing (13).
        Clock::advance(200);
        QCOMPARE(table->history().size(), 2);
        QCOMPARE(table->history().last().body.value("ida").toInt(), 13);
        QVERIFY(table->answerHistory(FakeMatchTable::historyReply(act(13))));
        QCOMPARE(table->playedIdas(), (QList<int>{11, 12, 13, 14}));
    }
};

// Creates a core application without a GUI, unlike the appless main of the other two tests.
QTEST_GUILESS_MAIN(MatchIntegrityTest)
#include "tst_matchintegrity.moc"
