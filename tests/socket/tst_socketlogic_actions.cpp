// The hub's match-action handler: what every action does before its effect,
// when it completes, and an action that waits for a table screen.

#include "TableHub.h"

#include "socket/MatchLagCheck.h"

#include <QTest>

class TestSocketLogicActions : public QObject
{
    Q_OBJECT
private slots:
    // What every action does before its effect, and when it completes.
    void actionHandler()
    {
        TableHub f;
        f.enterTable(10);
        CData::chatMessages = {};
        QJsonObject withChat = TableHub::action(11, "X", Config::MATCH_ACTION.CAP_NHAT_VIEWER);
        withChat.insert("cm", QJsonObject{{"m", "1|Tí đã vào bàn"}});
        CData::models.match.currentMatchObj->insert("id", "stale");
        f.push("match action", withChat);
        QCOMPARE(f.played(), 11);
        QCOMPARE(V::tableView->instantMessages(), QStringList{"Tí đã vào bàn"});
        QCOMPARE(CData::chatMessages.last(), QJsonValue("Tí đã vào bàn"));
        QCOMPARE(CData::models.match.currentMatchObj->value("id"), QJsonValue("X"));

        // Unprefixed chat goes to the log only; the lag check is armed for 13 s.
        QJsonObject plain = TableHub::action(12, "X", 10000);
        plain.insert("cm", QJsonObject{{"m", "Chào"}});
        f.push("match action", plain);
        QCOMPARE(f.played(), 12);
        QCOMPARE(CData::chatMessages.last(), QJsonValue("Chào"));
        QCOMPARE(V::tableView->instantMessages().size(), 1);
        f.takeSent();
        f.settle(MatchLagCheck::ACTION_SECONDS * 1000 - 1);
        QVERIFY(f.sentBodies("table event").isEmpty());
        f.settle(1);
        QCOMPARE(f.sentBodies("table event").size(), 1);

        // Penalised: only the player's own "bị báo" marks the account.
        QJsonObject penalty = TableHub::action(13, "X", Config::MATCH_ACTION.BI_BAO);
        f.push("match action", penalty);
        QVERIFY(!CData::models.account.isBiBao);
        penalty.insert("ida", 14);
        penalty.insert("uid", "u1");
        f.push("match action", penalty);
        QVERIFY(CData::models.account.isBiBao);

        // A card action reaches the table 0.2 s later; gone by then, it
        // only completes.
        f.hold();
        f.push("match action", TableHub::action(15, "X", Config::MATCH_ACTION.MO));
        f.settle(SocketLogic::CARD_ACTION_DELAY_MS - 1);
        QVERIFY(f.held.isEmpty());
        f.settle(1);
        QCOMPARE(f.heldSteps(), QStringList{"actionMo:15"});
        f.complete();
        f.push("match action", TableHub::action(16, "X", Config::MATCH_ACTION.AN));
        V::tableView = nullptr;
        f.settle(SocketLogic::CARD_ACTION_DELAY_MS);
        QVERIFY(f.held.isEmpty());
        QCOMPARE(f.played(), 16);
    }

    void actionWithoutACurrentMatchOnlyCompletes()
    {
        TableHub f;
        f.enterTable(10);
        CData::models.match.currentMatchObj.reset();
        CData::chatMessages = {};
        QJsonObject a = TableHub::action(11);
        a.insert("cm", QJsonObject{{"m", "1|x"}});
        f.push("match action", a);
        f.settle(SocketLogic::CARD_ACTION_DELAY_MS);
        QCOMPARE(f.played(), 11);
        QVERIFY(CData::chatMessages.isEmpty());
        QVERIFY(!f.logic()->isCheckLagPending());
    }

    // An action that waits for a table screen ends, without effect, when its
    // sequence is stopped: it is never played onto a later table.
    void actionWaitingForATableEndsWithItsSequence()
    {
        TableHub f;
        // Sequencing runs away from a table, as a new sign-in leaves it.
        f.integrity()->resetMatchIDA2(std::nullopt, 0, 0, false);
        QJsonObject stray = TableHub::action(1, "Z", Config::MATCH_ACTION.CAP_NHAT_VIEWER);
        stray.insert("cm", QJsonObject{{"m", "1|cũ"}});
        f.push("match action", stray);
        f.settle(3 * SocketLogic::TABLE_WAIT_MS);
        QVERIFY(f.integrity()->matchIDA()->isProcessing());

        f.push("table", TableHub::snapshot("X", 5, 10));
        f.settle(ViewNavigator::SLIDE_MS);
        f.settle(3 * SocketLogic::TABLE_WAIT_MS);
        QVERIFY(V::tableView);
        QVERIFY(V::tableView->instantMessages().isEmpty());
        QCOMPARE(CData::models.match.currentMatchObj->value("id"), QJsonValue("X"));
        QCOMPARE(f.integrity()->match_id, std::optional<QString>("X"));
        QCOMPARE(f.played(), 10);
    }
};

QTEST_MAIN(TestSocketLogicActions)
#include "tst_socketlogic_actions.moc"
