// The table side of the server link: snapshots that open, rebuild or drop
// the table screen, the table-busy flag, the roads that leave the table, the
// room's grid and the house rules, with the ordered play wired in.

#include "TableHub.h"

#include "Assets.h"
#include "components/CTextInput.h"
#include "socket/EventVariants.h"
#include "socket/MatchLagCheck.h"
#include "views/ChatMinimized.h"
#include "views/menu/DovoTableSetup.h"
#include "views/rooms/Rooms.h"
#include "views/rooms/TableItem.h"
#include "views/stage/Label.h"
#include "views/table/TableInformation.h"

#include <QTest>

namespace {
// Builds the data a Rooms screen is pushed with: the first region of the assets, that region's
// first location and no rooms. The region must list at least one location, because first() on an
// empty array is not allowed.
QJsonObject roomsData()
{
    const QJsonObject region = Assets::getRegionsData().at(0).toObject();
    return {{"region", region}, {"location", region.value("locations").toArray().first()}, {"rooms", QJsonArray()}};
}

// Counts the open pop-ups that are a T or derive from it. An entry whose pop-up is already gone
// holds a null pointer, which qobject_cast turns into null again, so it adds nothing.
template <class T> int popUpsOf()
{
    int n = 0;
    for (const auto &p : CPopUp::childList)
        n += qobject_cast<T *>(p.data()) != nullptr;
    return n;
}
} // namespace

// Qt Test runs each slot, once per row where a matching _data slot exists. Every test builds its
// own TableHub, feeds it server events with push(), lets time pass with settle() and then reads
// the shared state in V, CData and the hub. After hold(), table steps stay in f.held until
// complete() ends them, which lets a test stop in the middle of an action or a rebuild.
class TestTableSession : public QObject
{
    Q_OBJECT
private slots:
    void snapshotOpensTheTable_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("event");
        // The expected RoomsShown value in the table's data. It depends on the event as well as
        // the screen: from the lobby, "table" gives false but "table tour" gives true.
        QTest::addColumn<bool>("roomsShown");
        QTest::newRow("lobby") << "Regions"
                               << "table" << false;
        QTest::newRow("rooms") << "RoomsView"
                               << "table" << true;
        QTest::newRow("tournament from the lobby") << "Regions"
                                                   << "table tour" << true;
    }
    void snapshotOpensTheTable()
    {
        QFETCH(QString, from);
        QFETCH(QString, event);
        QFETCH(bool, roomsShown);
        TableHub f;
        // Only the rooms row needs a push. A fresh hub already stands on the lobby, which the
        // comparison below confirms for the other rows.
        if (from == "RoomsView") {
            V::navigator()->pushView(viewClass<Rooms>(), roomsData());
            f.settle(ViewNavigator::SLIDE_MS);
        }
        QCOMPARE(V::currentView, from);
        // Raised by hand so that the later check proves the snapshot takes the loading dialog
        // down.
        V::showLoadingDialog();

        // The player u1 is deliberately second in the list, so the seats have to be rotated:
        // counting from u1 gives u1, p3, then round to p2, and the fourth seat stays empty.
        const QJsonObject body = TableHub::snapshot("X", 5, 40, {"p2", "u1", "p3"});
        f.push(event, body);
        f.settle(ViewNavigator::SLIDE_MS);
        QVERIFY(V::tableView);
        QCOMPARE(V::currentView, QString("TableView"));
        QCOMPARE(V::tableView->data.value("RoomsShown").toBool(), roomsShown);
        QCOMPARE(CData::objTableInfo, body);
        QCOMPARE(CData::regionsViewState.data.value("region"), QJsonValue(QJsonObject{{"r_id", 1}, {"n", "Miền Bắc"}}));
        QVERIFY(!CData::roomsViewState.isShowing);
        QVERIFY(!V::isLoadingDialogShowing);
        // The tour flag is false in the "table tour" row too, so the event name alone does not set
        // it.
        QCOMPARE(CData::handShakeData, QJsonValue(QJsonObject{{"table_id", "t7"}, {"tour", false}}));
        // The seats: the player at the bottom, then server order.
        QCOMPARE(CData::models.match.accountPositions, (QStringList{"u1", "p3", "p2", ""}));
        // Sequencing resumes from the snapshot's number, the busy flag is free.
        QVERIFY(!f.logic()->isTableProcessing());
        QCOMPARE(f.integrity()->match_id, std::optional<QString>("X"));
        QCOMPARE(f.integrity()->ida, 40);
        // Number 40 counts as already played, so the next action in order is 41.
        QCOMPARE(f.played(), 40);
    }

    // Local number 40 of match X: which later snapshots are dropped.
    void snapshotAgainstTheLocalNumber_data()
    {
        QTest::addColumn<QString>("mid");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("ida");
        // Whether the force mark is set before the push; markAfter tells whether it is still set
        // afterwards.
        QTest::addColumn<bool>("forced");
        QTest::addColumn<bool>("applied");
        QTest::addColumn<bool>("markAfter");
        QTest::addColumn<int>("localAfter");
        // An equal number brings nothing new and is dropped unless the force mark is set.
        QTest::newRow("X 40") << "X" << 5 << 40 << false << false << false << 40;
        // The mark lets an equal number through and is used up by it.
        QTest::newRow("X 40 forced") << "X" << 5 << 40 << true << true << false << 40;
        // Even a forced snapshot may not go backwards: 39 is below 40, so it is dropped, and the
        // mark stays set for the answer still to come.
        QTest::newRow("X 39 forced") << "X" << 5 << 39 << true << false << true << 40;
        QTest::newRow("X 41") << "X" << 5 << 41 << false << true << false << 41;
        // Numbers are compared only within one match. 12 is below 40 but belongs to Y, so it
        // applies and becomes the local number.
        QTest::newRow("other match") << "Y" << 5 << 12 << false << true << false << 12;
        // With status 0 the snapshot's 40 is ignored and counting starts again from 0.
        QTest::newRow("not started") << "X" << 0 << 40 << false << true << false << 0;
        // -1 stands for a snapshot without a number; it applies and leaves the local number at -1,
        // to be set by the first action.
        QTest::newRow("without ida") << "X" << 5 << -1 << false << true << false << -1;
    }
    void snapshotAgainstTheLocalNumber()
    {
        QFETCH(QString, mid);
        QFETCH(int, status);
        QFETCH(int, ida);
        QFETCH(bool, forced);
        QFETCH(bool, applied);
        QFETCH(bool, markAfter);
        QFETCH(int, localAfter);
        TableHub f;
        f.enterTable(40);
        if (forced)
            f.logic()->setForceUpdateTable();
        // The text "again" is a marker: finding it in objTableInfo afterwards shows that this
        // snapshot was applied and not dropped.
        f.push("table", TableHub::snapshot(mid, status, ida, {"u1", "p2"}, "again"));
        QCOMPARE(CData::objTableInfo.value("ron").toString() == "again", applied);
        QCOMPARE(f.logic()->isForceUpdateTable(), markAfter);
        QCOMPARE(f.integrity()->ida, localAfter);
        // Checked for dropped snapshots as well, since a busy flag left behind by one would hold
        // back every later action.
        QVERIFY(!f.logic()->isTableProcessing());
        if (status == 0) {
            // A hand not started waits for a new match id; the old one is kept.
            QCOMPARE(f.integrity()->match_id, std::nullopt);
            QCOMPARE(f.integrity()->oldMatchId(), std::optional<QString>("X"));
        }
    }

    // After a snapshot without a number, an action earlier than the adopted
    // one asks for the table; the answer applies even at the adopted number.
    void earlierActionAfterSnapshotWithoutNumber()
    {
        TableHub f;
        // Enters match X with no local number, so the first action to arrive decides where the
        // sequence starts.
        f.enterTable(-1);
        QCOMPARE(f.integrity()->ida, -1);
        // Actions of this type are played after one gate retest, with no card delay to wait out,
        // which keeps the timing here simple.
        const int viewer = Config::MATCH_ACTION.CAP_NHAT_VIEWER;
        f.push("match action", TableHub::action(38, "X", viewer));
        f.settle(MatchIntegrity::GATE_RETEST_MS);
        QCOMPARE(f.played(), 38);
        // Empties the record of sent messages, so that the count below covers only what action 37
        // causes.
        f.takeSent();

        // 37 lies below the adopted 38, so it cannot be played in order. It leads to exactly one
        // resync request and the played number stays at 38.
        f.push("match action", TableHub::action(37, "X", viewer));
        f.settle(MatchIntegrity::GATE_RETEST_MS);
        const auto events = f.sentBodies("table event");
        QCOMPARE(events.size(), 1);
        QCOMPARE(events.first().value("type").toInt(), int(TABLE_EVENT::RESYNC));
        QCOMPARE(f.played(), 38);

        // The answer carries 38, equal to the local number, and would normally be dropped like the
        // "X 40" row above. It applies because the resync request set the force mark, which is
        // then cleared.
        f.push("table", TableHub::snapshot("X", 5, 38, {"u1", "p2"}, "again"));
        f.settle(ViewNavigator::SLIDE_MS);
        QCOMPARE(CData::objTableInfo.value("ron"), QJsonValue("again"));
        QCOMPARE(f.integrity()->ida, 38);
        QVERIFY(!f.logic()->isForceUpdateTable());
    }

    // A snapshot with "rt" set that arrives when no table is open must not open one. Without that
    // key, the same kind of snapshot opens the table from the lobby, as snapshotOpensTheTable
    // shows.
    void resendAfterLeaving()
    {
        TableHub f;
        QJsonObject resend = TableHub::snapshot("X", 5, 3);
        resend.insert("rt", true);
        f.push("table", resend);
        f.settle(ViewNavigator::SLIDE_MS);
        QVERIFY(!V::tableView);
        QCOMPARE(V::currentView, QString("Regions"));
        QVERIFY(CData::objTableInfo.isEmpty());
    }

    // A snapshot while an action is being shown is applied at the first
    // 0.5 s test after the action completes; the action is not cut short.
    void snapshotDuringAnAction()
    {
        TableHub f;
        f.enterTable(10);
        // From here on steps handed to the table stay unfinished until complete(), so action 11
        // can be caught while it is being shown.
        f.hold();
        f.push("match action", TableHub::action(11));
        f.settle(SocketLogic::CARD_ACTION_DELAY_MS);
        QCOMPARE(f.heldSteps(), QStringList{"actionDanh:11"});
        QVERIFY(f.logic()->isCheckLagPending());

        f.push("table", TableHub::snapshot("X", 5, 20, {"u1", "p2"}, "later"));
        // The waiting snapshot cancels the lag check that action 11 had started.
        QVERIFY(!f.logic()->isCheckLagPending());
        f.settle(3 * TableSession::SNAPSHOT_RETRY_MS);
        QVERIFY(CData::objTableInfo.value("ron") != QJsonValue("later"));
        // Waiting alone does not take the busy flag; it is set only when the rebuild starts.
        QVERIFY(!f.logic()->isTableProcessing());

        // Puts the end of the action midway between two tests. With 500 ms steps, the action
        // completes 1750 ms after the push, nothing may have changed at 1999 ms, and the test at
        // 2000 ms applies the snapshot.
        f.settle(TableSession::SNAPSHOT_RETRY_MS / 2);
        f.complete();
        QCOMPARE(f.played(), 11);
        f.settle(TableSession::SNAPSHOT_RETRY_MS / 2 - 1);
        QVERIFY(CData::objTableInfo.value("ron") != QJsonValue("later"));
        f.settle(1);
        QCOMPARE(CData::objTableInfo.value("ron"), QJsonValue("later"));
        // The rebuild holds the table until it reports.
        QCOMPARE(f.heldSteps(), QStringList{"showCurrentMatch:20"});
        QVERIFY(f.logic()->isTableProcessing());
        // Ending the rebuild frees the flag, and the local number is then the snapshot's 20, not
        // the 11 played before it.
        f.complete();
        QVERIFY(!f.logic()->isTableProcessing());
        QCOMPARE(f.integrity()->ida, 20);
    }

    // A teardown while a snapshot waits for an action ends the wait: the
    // player is not pulled back onto the table.
    void pushOutWhileASnapshotWaits()
    {
        TableHub f;
        f.enterTable(10);
        f.hold();
        f.push("match action", TableHub::action(11));
        f.settle(SocketLogic::CARD_ACTION_DELAY_MS);
        QCOMPARE(f.heldSteps(), QStringList{"actionDanh:11"});
        f.push("table", TableHub::snapshot("X", 5, 20, {"u1", "p2"}, "later"));
        // Takes the player off the table while the snapshot is still waiting for action 11.
        f.push("push out", QJsonObject{{"status", 9}});
        f.settle(ViewNavigator::SLIDE_MS);
        QCOMPARE(V::currentView, QString("Regions"));
        // Ends the action the snapshot was waiting for. If the wait had survived the teardown, the
        // next retry would now apply it and reopen the table, so several retries are allowed to
        // pass before looking.
        f.complete();
        f.settle(4 * TableSession::SNAPSHOT_RETRY_MS);
        f.settle(ViewNavigator::SLIDE_MS);
        QVERIFY(!V::tableView);
        QCOMPARE(V::currentView, QString("Regions"));
        QVERIFY(CData::objTableInfo.value("ron") != QJsonValue("later"));
        QVERIFY(f.held.isEmpty());
        QVERIFY(!f.logic()->isTableProcessing());
    }

    // While the first snapshot is being applied a second one is dropped;
    // actions that arrive meanwhile wait and are filtered against the new hand.
    void secondSnapshotDuringARebuild()
    {
        TableHub f;
        // Set before the push, so that the rebuild started by the very first snapshot is the step
        // that gets held.
        f.hold();
        f.push("table", TableHub::snapshot("A", 5, 0, {"u1", "p2"}, "first"));
        QCOMPARE(f.heldSteps(), QStringList{"showCurrentMatch:0"});
        QVERIFY(f.logic()->isTableProcessing());
        // There is no sequencing object while the rebuild runs, so no action can be played against
        // a half-built table.
        QCOMPARE(f.integrity()->matchIDA(), nullptr);

        f.push("table", TableHub::snapshot("B", 5, 7, {"u1", "p3"}, "second"));
        QCOMPARE(CData::objTableInfo.value("ron"), QJsonValue("first"));
        // Still only the first rebuild is held; the second snapshot was not queued behind it.
        QCOMPARE(f.heldSteps().size(), 1);

        const int viewer = Config::MATCH_ACTION.CAP_NHAT_VIEWER;
        // Both actions carry number 1 and differ only in the match, so only the match id can
        // decide which is played. The one for B is sent first, so that taking them by arrival
        // would show up.
        f.push("match action", TableHub::action(1, "B", viewer));
        f.push("match action", TableHub::action(1, "A", viewer));
        f.settle(1000);
        // Nothing has been played, however long the rebuild lasts.
        QCOMPARE(f.played(), -1);

        f.complete();
        QVERIFY(!f.logic()->isTableProcessing());
        // The stored actions are looked at again on the gate's timer, not at once. A's action 1
        // follows the snapshot's number 0 and plays; the one for B is discarded.
        f.settle(MatchIntegrity::GATE_RETEST_MS);
        f.settle(MatchIntegrity::GATE_RETEST_MS);
        QCOMPARE(f.played(), 1);
        QCOMPARE(f.integrity()->match_id, std::optional<QString>("A"));
        QCOMPARE(CData::models.match.currentMatchObj->value("id"), QJsonValue("A"));
    }

    // A second "match changed" waits for the first; both apply in order.
    void matchChangedTwice()
    {
        TableHub f;
        f.enterTable(10);
        f.hold();
        // Only the match record under "m" is sent, taken from a snapshot of a hand that has not
        // started.
        f.push("match changed", QJsonObject{{"m", TableHub::snapshot("M1", 0, -1).value("m")}});
        f.push("match changed", QJsonObject{{"m", TableHub::snapshot("M2", 0, -1).value("m")}});
        QVERIFY(f.logic()->isMatchChanging());
        // Sequencing is stopped while a match change is being shown, as it is during a rebuild.
        QCOMPARE(f.integrity()->matchIDA(), nullptr);
        // Several retry periods go by and M2 still may not overtake M1 or join it.
        f.settle(5 * TableSession::MATCH_CHANGED_RETRY_MS);
        QCOMPARE(f.held.size(), 1);
        QCOMPARE(f.held.first().record.value("id"), QJsonValue("M1"));
        f.complete();
        QVERIFY(!f.logic()->isMatchChanging());
        // The new hand counts from 0 and remembers X as the old match.
        QCOMPARE(f.integrity()->ida, 0);
        QCOMPARE(f.integrity()->oldMatchId(), std::optional<QString>("X"));
        // The second change starts on its own retry timer, not directly from the end of the first.
        f.settle(TableSession::MATCH_CHANGED_RETRY_MS);
        QCOMPARE(f.held.size(), 1);
        QCOMPARE(f.held.first().record.value("id"), QJsonValue("M2"));
        f.complete();
        QCOMPARE(CData::models.match.currentMatchObj->value("id"), QJsonValue("M2"));

        // The new hand's first action sets the id.
        f.push("match action", TableHub::action(1, "N", Config::MATCH_ACTION.CAP_NHAT_VIEWER));
        f.settle(MatchIntegrity::GATE_RETEST_MS);
        // The id comes from the action and not from the match record: the record says M2, yet the
        // sequence now belongs to N.
        QCOMPARE(f.integrity()->match_id, std::optional<QString>("N"));
        QCOMPARE(f.played(), 1);
    }

    // While the table is busy (its own leave request is pending) actions
    // are stored but not played; they play in order once it is free.
    void busyFlagHoldsActions()
    {
        TableHub f;
        f.enterTable(10);
        f.hold();
        // Set by hand in place of a real leave request.
        f.logic()->setTableProcessing(true);
        // Sent in the wrong order on purpose: after 10 the next to play is 11, so 12 has to wait
        // for it even once the table is free.
        f.push("match action", TableHub::action(12));
        f.push("match action", TableHub::action(11));
        f.settle(2000);
        QVERIFY(f.held.isEmpty());
        QCOMPARE(f.played(), 10);

        f.logic()->setTableProcessing(false);
        // The freed flag is noticed at the next busy retest, and the card delay runs after that,
        // so both waits are needed before 11 is handed over.
        f.settle(MatchIDA::BUSY_RETEST_MS);
        f.settle(SocketLogic::CARD_ACTION_DELAY_MS);
        QCOMPARE(f.heldSteps(), QStringList{"actionDanh:11"});
        // The busy flag never interrupts an action already handed over.
        f.logic()->setTableProcessing(true);
        // Action 11 may finish while the table is busy, but 12 is not started until the flag is
        // free again.
        f.complete();
        f.settle(1000);
        QVERIFY(f.held.isEmpty());
        f.logic()->setTableProcessing(false);
        f.settle(MatchIDA::BUSY_RETEST_MS);
        f.settle(SocketLogic::CARD_ACTION_DELAY_MS);
        QCOMPARE(f.heldSteps(), QStringList{"actionDanh:12"});
        f.complete();
        QCOMPARE(f.played(), 12);
        // 12 came first and asked the server for 11; its reply plays nothing twice.
        const auto history = f.link->last(PrivateEvent::getMsgTypeValue("game history"));
        // The request names the first missing number: 10 was played and 12 arrived, so 11 is asked
        // for.
        QCOMPARE(history.body.value("ida"), QJsonValue(11));
        QCOMPARE(history.body.value("mid"), QJsonValue("X"));
        // The reply wraps each old action in a "msg" object. By now 11 has been played, so its
        // second copy must be ignored and the local number stay at 12.
        f.link->reply(history.id, {{"data", QJsonArray{QJsonObject{{"msg", TableHub::action(11)}}}}});
        f.settle(1000);
        QVERIFY(f.held.isEmpty());
        QCOMPARE(f.integrity()->ida, 12);
    }

    // Every road off the table stops the sequencing, forgets the match id
    // and the table screen, cancels the lag check and frees the busy flag.
    void roadsOffTheTable_data()
    {
        QTest::addColumn<QString>("road");
        QTest::addColumn<bool>("fromRooms");
        // An empty value means the screen is not checked, as for the sign out.
        QTest::addColumn<QString>("screenAfter");
        QTest::newRow("get out 1") << "get out 1" << true << "Regions";
        QTest::newRow("get out 2, from the rooms") << "get out 2" << true << "RoomsView";
        // The player ends in the rooms even when the table was opened from the lobby and no rooms
        // screen lay beneath it.
        QTest::newRow("get out 2, from the lobby") << "get out 2" << false << "RoomsView";
        QTest::newRow("tournament end") << "tournament" << false << "Regions";
        QTest::newRow("push out") << "push out" << false << "Regions";
        QTest::newRow("idle logout") << "idle" << false << "Regions";
        QTest::newRow("sign out") << "sign out" << false << "";
    }
    void roadsOffTheTable()
    {
        QFETCH(QString, road);
        QFETCH(bool, fromRooms);
        QFETCH(QString, screenAfter);
        TableHub f;
        if (fromRooms) {
            V::navigator()->pushView(viewClass<Rooms>(), roomsData());
            f.settle(ViewNavigator::SLIDE_MS);
        }
        f.enterTable(10);
        // Taken with the table on the stack, for comparing the depth after "get out 2".
        const int depth = V::navigator()->length();
        // A QPointer turns null when the table is deleted, so the chat check below works whether
        // or not the screen object still exists at that moment.
        QPointer<Table> table = V::tableView;
        f.hold();
        // An action in flight when the road is taken.
        f.push("match action", TableHub::action(11));
        f.settle(SocketLogic::CARD_ACTION_DELAY_MS);
        QCOMPARE(f.held.size(), 1);
        QVERIFY(f.logic()->isCheckLagPending());

        // Four of the roads arrive as server events; the idle logout and the sign out are direct
        // calls on the logic.
        if (road == "get out 1")
            f.push("table get out", QJsonObject{{"type", 1}});
        else if (road == "get out 2")
            f.push("table get out", QJsonObject{{"type", 2}});
        else if (road == "tournament")
            f.push("tournament event", QJsonObject{{"type", 1}});
        else if (road == "push out")
            f.push("push out", QJsonObject{{"status", 9}});
        else if (road == "idle")
            f.logic()->onLongTimeNoAction();
        else
            f.logic()->onClientPushOut();

        // These checks run before the slide is settled: the state has to be cleared at once, not
        // when the animation ends.
        QCOMPARE(f.integrity()->matchIDA(), nullptr);
        QCOMPARE(f.integrity()->match_id, std::nullopt);
        QVERIFY(!V::tableView);
        QVERIFY(!f.logic()->isCheckLagPending());
        QVERIFY(!f.logic()->isTableProcessing());
        // A chat input still showing over the next screen would be wrong even if the table object
        // lives on until the slide is over.
        QVERIFY(!table || !table->chatMinimized()->chatInput->isVisible());
        f.settle(ViewNavigator::SLIDE_MS);
        if (!screenAfter.isEmpty())
            QCOMPARE(V::currentView, screenAfter);
        // Coming from the rooms, the table is simply removed and the depth drops by one. Coming
        // from the lobby, the rooms screen takes the table's place, so the depth is unchanged.
        if (road == "get out 2")
            QCOMPARE(V::navigator()->length(), fromRooms ? depth - 1 : depth);

        // The action in flight ends harmlessly; later ones play nothing.
        f.complete();
        // 12 would be next in order after 11, so it would play if any sequencing had survived.
        f.push("match action", TableHub::action(12));
        f.settle(2000);
        QVERIFY(f.held.isEmpty());
        QVERIFY(!f.logic()->isCheckLagPending());
    }

    // A rebuild still running when the table is left neither restarts the
    // sequencing nor frees the flag of a later hold when it ends.
    void rebuildEndingAfterTheTableIsLeft()
    {
        TableHub f;
        f.hold();
        f.push("table", TableHub::snapshot("X", 5, 4));
        QCOMPARE(f.held.size(), 1);
        f.push("table get out", QJsonObject{{"type", 1}});
        QVERIFY(!f.logic()->isTableProcessing());
        // Stands for a later, unrelated hold on the table. The old rebuild no longer owns the flag
        // and must not clear it when it ends.
        f.logic()->setTableProcessing(true);
        f.complete();
        QVERIFY(f.logic()->isTableProcessing());
        // A finished rebuild normally starts the sequencing; after the table is left it must not.
        QCOMPARE(f.integrity()->matchIDA(), nullptr);
        f.logic()->setTableProcessing(false);

        // Ended by the tournament's end instead, it frees its own hold.
        f.push("table", TableHub::snapshot("X", 5, 4));
        f.settle(ViewNavigator::SLIDE_MS);
        QCOMPARE(f.held.size(), 1);
        f.push("tournament event", QJsonObject{{"type", 1}});
        // Unlike "table get out" above, the tournament's end leaves the flag set while a rebuild
        // runs, so it is up to the rebuild to free it on completion.
        QVERIFY(f.logic()->isTableProcessing());
        f.complete();
        QVERIFY(!f.logic()->isTableProcessing());
        QCOMPARE(f.integrity()->matchIDA(), nullptr);
    }

    void tableChanged_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("id");
        // The index of the entry expected to change, or -1 when the list must stay as it was.
        QTest::addColumn<int>("replaced");
        QTest::newRow("third of nine") << 9 << "b2" << 2;
        // Only the first nine entries, b0 to b8, are searched. b9 is in the list of twelve but
        // sits at index 9, so it is left alone.
        QTest::newRow("tenth entry") << 12 << "b9" << -1;
        QTest::newRow("short list") << 3 << "b2" << 2;
        QTest::newRow("unknown") << 9 << "zz" << -1;
    }
    void tableChanged()
    {
        QFETCH(int, count);
        QFETCH(QString, id);
        QFETCH(int, replaced);
        TableHub f;
        QJsonArray list;
        for (int i = 0; i < count; ++i)
            list.append(QJsonObject{{"id", QStringLiteral("b%1").arg(i)}, {"n", "old"}});
        CData::tables = QJsonObject{{"id", "room"}, {"data", list}};
        // The new record has no id of its own, so the update has to keep the entry's id; the loop
        // below checks that for every entry.
        f.push("table changed", QJsonObject{{"id", id}, {"t", QJsonObject{{"n", "new"}, {"pc", 3}}}});
        const QJsonArray after = CData::tables.toObject().value("data").toArray();
        for (int i = 0; i < count; ++i) {
            const QJsonObject e = after.at(i).toObject();
            QCOMPARE(e.value("n").toString(), i == replaced ? QString("new") : QString("old"));
            QCOMPARE(e.value("id").toString(), QStringLiteral("b%1").arg(i));
        }
        // Without a record nothing changes.
        f.push("table changed", QJsonObject{{"id", "b0"}});
        QCOMPARE(CData::tables.toObject().value("data").toArray().first().toObject().value("n"), QJsonValue("old"));
    }

    void tableChangedRedrawsTheTile()
    {
        TableHub f;
        QJsonArray list;
        for (int i = 0; i < 9; ++i)
            list.append(QJsonObject{{"id", QStringLiteral("b%1").arg(i)}, {"n", QStringLiteral("Bàn %1").arg(i)}});
        // The list must be in place before reloadTables(), which draws the tiles from it.
        CData::tables = QJsonObject{{"id", "room"}, {"data", list}};
        V::navigator()->pushView(viewClass<Rooms>(), roomsData());
        f.settle(ViewNavigator::SLIDE_MS);
        auto *rooms = qobject_cast<Rooms *>(CData::roomsViewState.control.data());
        QVERIFY(rooms);
        rooms->reloadTables();
        // No reload follows this push, so a new title on tile 4 can only come from the event
        // itself; tile 3 shows that its neighbour is untouched.
        f.push("table changed", QJsonObject{{"id", "b4"}, {"t", QJsonObject{{"n", "Bàn mới"}, {"pc", 2}}}});
        QCOMPARE(rooms->tableList.at(4)->titleLabel()->text(), QString("Bàn mới"));
        QCOMPARE(rooms->tableList.at(3)->titleLabel()->text(), QString("Bàn 3"));
    }

    void tableInfo_data()
    {
        QTest::addColumn<QJsonObject>("rules");
        QTest::addColumn<bool>("atTable");
        // The number of setup forms expected to be open after the event.
        QTest::addColumn<int>("forms");
        QTest::addColumn<QString>("warning");
        const QString warning = "LƯU Ý: Bạn không thể cài đặt lại\n chiếu chơi khi vẫn còn gà làng!";
        const QJsonArray range{100, 200};
        QTest::newRow("editable") << QJsonObject{{"bet_range", range}, {"ed", true}, {"pv", 500}} << true << 1 << "";
        // The warning needs both "ed" false and a "pv" above zero. Here "pv" is the string "500",
        // which has to count like the number 500.
        QTest::newRow("locked by the pot")
            << QJsonObject{{"bet_range", range}, {"ed", false}, {"pv", "500"}} << true << 1 << warning;
        QTest::newRow("no pot") << QJsonObject{{"bet_range", range}, {"ed", false}, {"pv", 0}} << true << 1 << "";
        // Without "bet_range" the event is ignored as a whole: no form opens and the stored rules
        // stay.
        QTest::newRow("without bet_range") << QJsonObject{{"ed", false}, {"pv", 500}} << true << 0 << "";
        // Away from the table the rules are still stored, but neither form nor warning appears.
        QTest::newRow("away from the table")
            << QJsonObject{{"bet_range", range}, {"ed", false}, {"pv", 500}} << false << 0 << "";
    }
    void tableInfo()
    {
        QFETCH(QJsonObject, rules);
        QFETCH(bool, atTable);
        QFETCH(int, forms);
        QFETCH(QString, warning);
        TableHub f;
        if (atTable)
            f.enterTable(10);
        // Kept because entering the table may already have stored rules; an ignored event must
        // leave exactly this value.
        const QJsonValue before = CData::objTableInfo.value("ti");
        f.push("table info", rules);
        QCOMPARE(CData::objTableInfo.value("ti"), rules.contains("bet_range") ? QJsonValue(rules) : before);
        QCOMPARE(popUpsOf<DovoTableSetup>(), forms);
        if (forms)
            QCOMPARE(V::tableView->tableSetupForm(), CPopUp::childList.value(0).data());
        QCOMPARE(f.topDialog() ? f.topDialog()->message() : QString(), warning);
    }

    void tableInfoUpdate_data()
    {
        QTest::addColumn<QString>("uid");
        QTest::addColumn<bool>("withRange");
        QTest::addColumn<QString>("dialog");
        // How many pop-ups showing the rules are expected: one when another player made the
        // change, none for the player's own.
        QTest::addColumn<int>("rulesPopUps");
        QTest::newRow("own change") << "u1" << true << "Thiết lập thành công" << 0;
        QTest::newRow("another player's") << "p2" << true << "" << 1;
        QTest::newRow("without bet_range") << "u1" << false << "" << 0;
    }
    void tableInfoUpdate()
    {
        QFETCH(QString, uid);
        QFETCH(bool, withRange);
        QFETCH(QString, dialog);
        QFETCH(int, rulesPopUps);
        TableHub f;
        f.enterTable(10);
        // Opens the setup form first, so that the test can tell whether the update closes it.
        f.push("table info", QJsonObject{{"bet_range", QJsonArray{100}}, {"ed", true}});
        QCOMPARE(popUpsOf<DovoTableSetup>(), 1);
        V::showLoadingDialog();
        QJsonObject rules{{"uid", uid}, {"cc", 2000}, {"ps", 1}, {"ls", 1}, {"lp", "2468"}};
        if (withRange)
            rules.insert("bet_range", QJsonArray{100, 2000});
        f.push("table info update", rules);
        // The loading dialog goes down in all three rows, even when the update has no "bet_range"
        // and is otherwise ignored.
        QVERIFY(!V::isLoadingDialogShowing);
        QCOMPARE(f.topDialog() ? f.topDialog()->message() : QString(), dialog);
        QCOMPARE(popUpsOf<TableInformation>(), rulesPopUps);
        // The form closes only for the player's own complete update. Another player's change, or
        // one without "bet_range", leaves it open.
        QCOMPARE(popUpsOf<DovoTableSetup>(), uid == "u1" && withRange ? 0 : 1);
        // The table's labels follow the new rules whoever changed them: "cc" 2000 is shown as
        // 2.000 with a dot between thousands, and "lp" is shown as it came.
        if (withRange) {
            QCOMPARE(V::tableView->currentValue()->text(), QString("2.000"));
            QCOMPARE(V::tableView->potValue()->text(), QString("Không gà"));
            QCOMPARE(V::tableView->lockPassword()->text(), QString("2468"));
        }
    }

    void tournamentTableWhileSeated_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::newRow("cancel") << false;
        QTest::newRow("ok") << true;
    }
    void tournamentTableWhileSeated()
    {
        QFETCH(bool, accept);
        TableHub f;
        f.enterTable(10);
        QPointer<Table> table = V::tableView;
        f.takeSent();
        QJsonObject tour = TableHub::snapshot("T", 5, 3, {"u1", "p9"}, "tour");
        // Gives the tournament table an id other than t7, so the checks can tell which table is
        // current at each stage.
        tour.insert("id", "tour-table");
        tour.insert("first", true);
        tour.insert("tour_id", "cup");
        f.push("table tour", tour);
        QCOMPARE(f.topDialog()->message(), QString("Giải đấu đã bắt đầu\nQuý khách có muốn tham gia ngay không?"));
        QCOMPARE(CData::objTableInfo.value("id"), QJsonValue("t7"));
        // Closing the question keeps the player at t7 and sends nothing, not even a request to
        // leave.
        if (!accept) {
            f.topDialog()->close_clickHandler();
            f.settle(1000);
            QCOMPARE(CData::objTableInfo.value("id"), QJsonValue("t7"));
            QVERIFY(f.takeSent().isEmpty());
            return;
        }
        // OK does not switch tables yet. It asks the server to leave t7 and shows the loading
        // dialog; t7 stays current until the reply comes.
        f.topDialog()->okButton_clickHandler();
        QVERIFY(V::isLoadingDialogShowing);
        const auto leave = f.link->last(PrivateEvent::getMsgTypeValue("left table"));
        QCOMPARE(leave.body, (QJsonObject{{"id", "t7"}}));
        QCOMPARE(CData::objTableInfo.value("id"), QJsonValue("t7"));
        // Drops the leave request from the record, so only messages sent after the reply are
        // counted.
        f.takeSent();
        // The reply's action list is not replayed.
        f.link->reply(leave.id, {{"al", QJsonArray{QJsonObject{{"table get out", QJsonObject{{"type", 1}}}}}}});
        // The same table screen is rebuilt in place. Replaying the "table get out" from the reply
        // would have dropped it and sent the player to the lobby.
        QCOMPARE(V::tableView.data(), table.data());
        QCOMPARE(CData::objTableInfo.value("id"), QJsonValue("tour-table"));
        QCOMPARE(f.integrity()->match_id, std::optional<QString>("T"));
        QVERIFY(!V::isLoadingDialogShowing);
        // The tournament table announces itself.
        const auto joins = f.sentBodies("tournament event");
        // Exactly one announcement goes out, carrying the "tour_id" from the snapshot that had
        // waited for the answer.
        QCOMPARE(joins.size(), 1);
        QCOMPARE(joins.first(),
                 (QJsonObject{{"type", 3}, {"params", QJsonObject{{"tour_id", "cup"}, {"join_type", 0}}}}));
    }

    // Tournament tables pushed again and again while seated ask one question;
    // its OK takes the newest of them.
    void tournamentTablesAskOnce()
    {
        TableHub f;
        f.enterTable(10);
        f.takeSent();
        for (int n = 0; n < 1000; ++n) {
            QJsonObject tour = TableHub::snapshot("T", 5, 3, {"u1", "p9"}, "tour");
            // Every push gets its own id, from 0 to 999, so the id that ends up at the table shows
            // which snapshot was kept.
            tour.insert("id", QStringLiteral("tour-table-%1").arg(n));
            tour.insert("first", true);
            tour.insert("tour_id", "cup");
            f.push("table tour", tour);
        }
        QCOMPARE(f.dialogCount(), 1);
        f.topDialog()->okButton_clickHandler();
        const auto leave = f.link->last(PrivateEvent::getMsgTypeValue("left table"));
        // An empty reply is enough to go on to the tournament table; no action list is needed.
        f.link->reply(leave.id, QJsonObject{});
        QCOMPARE(CData::objTableInfo.value("id"), QJsonValue("tour-table-999"));
        QCOMPARE(f.dialogCount(), 0);
        // Once answered, the next one asks again.
        QJsonObject again = TableHub::snapshot("T2", 5, 3, {"u1", "p9"}, "tour");
        // The question counts as answered once OK was pressed, so a new tournament snapshot opens
        // a fresh one and does not silently replace the stored table.
        f.push("table tour", again);
        QCOMPARE(f.dialogCount(), 1);
    }
};

QTEST_MAIN(TestTableSession)
#include "tst_tablesession.moc"
