// The table side of the server link against the sandbox's real game server: a
// snapshot pushed to the player opens the table screen, and match actions
// pushed out of order play in order. The hub's delays run on the manual
// clock; the network is waited for.

#include "HubFixture.h"
#include "SandboxControl.h"

#include "socket/MatchIDA.h"
#include "socket/MatchIntegrity.h"
#include "views/table/Table.h"

#include <QJsonArray>
#include <QTest>

namespace {
// Real milliseconds a network wait may take before the test gives up on it. The hub's own delays
// do not use this up, as they run on the manual clock.
constexpr int WaitMs = 10000;

// Waits for the condition while the manual clock moves on in small steps.
bool waitFor(const std::function<bool()> &condition, int timeoutMs = WaitMs)
{
    return HubFixture::waitSettling(condition, timeoutMs);
}
} // namespace

// One sandbox process control serves the whole class, while the session, the match and the
// signed-in account are made anew before each test. A test builds its own hub, enters the lobby,
// pushes a table snapshot and only then sends match events.
class TestTableSessionSandbox : public QObject
{
    Q_OBJECT
    std::unique_ptr<SandboxControl> sandbox;
    // Filled by init() at every sign-in. snapshot() and the push targets read it, so they only
    // make sense inside a test.
    QString uid;

    bool enterLobby(HubFixture &f) { return f.enterLobbyTcp(); }

    // Builds the body of a "table" push for a two-player match. ida is the number of the last
    // action the snapshot already covers: with 0 the next action to play is 1, with 4 the hub
    // starts out at 4.
    QJsonObject snapshot(const QString &matchId, int ida) const
    {
        // The order gives the seats. The player comes first and lands at position 0; with two
        // players the second lands at position 2, across the table, which the first test checks.
        const QJsonArray ops{uid, "bot-2"};
        const QJsonArray info{QJsonObject{{"id", uid}, {"n", "Tester"}, {"av", ""}, {"c", 1000}, {"status", 0}},
                              QJsonObject{{"id", "bot-2"}, {"n", "Bot"}, {"av", ""}, {"c", 2000}, {"status", 0}}};
        return {{"id", "sandbox-t1"},
                {"rid", 1},
                {"rn", "Miền Bắc"},
                {"ron", "Phòng 1"},
                {"t", QJsonObject{{"n", "Bàn 1"}, {"pv", 0}, {"pt", "15"}}},
                {"ti", QJsonObject{{"cc", 100}, {"bet_range", QJsonArray{100}}, {"ps", 1}, {"ls", 0}, {"lp", ""}}},
                {"m", QJsonObject{{"id", matchId}, {"s", 5}, {"ida", ida}, {"ops", ops}, {"opsinfo", info}}},
                {"first", false},
                {"tour_id", QJsonValue::Null}};
    }
    static QJsonObject discard(int ida)
    {
        // The card id is built from the action number, so discard(3) throws "03_1" and a played
        // action can be told by its card too. The leading zero is fixed, so ida must stay a single
        // digit. mid has to equal the match id given to snapshot().
        return {{"a", 11}, {"ida", ida}, {"mid", "M1"}, {"uid", "bot-2"}, {"i", QStringLiteral("0%1_1").arg(ida)}};
    }

private slots:
    void initTestCase()
    {
        sandbox = std::make_unique<SandboxControl>();
        QVERIFY2(sandbox->isValid(), qPrintable(sandbox->error()));
    }
    void init()
    {
        // The server side is emptied first, then the client's session and match, and the sign-in
        // comes after both, so that no table or match of the previous test is carried over.
        QVERIFY(sandbox->reset());
        HubFixture::resetSession();
        CData::models.match = Match();
        HubFixture::pointAtGame(*sandbox);
        uid = HubFixture::signIn(*sandbox);
        CData::announcementShown = true;
        Config::ANNOUNCEMENTS = {};
    }
    // The seam is static and the test's lambda holds a reference to a local list. Qt Test runs
    // cleanup() even when a check has ended the test early, so the lambda can't outlive that list.
    void cleanup() { Table::stepSeam = nullptr; }

    void snapshotPushOpensTheTable()
    {
        HubFixture f(false);
        QVERIFY(enterLobby(f));
        QVERIFY(sandbox->push({{"uid", uid}}, "table", snapshot("M1", 4)));
        // The view changes before the table data is fully worked through, so both conditions are
        // needed before the checks below read the models.
        QVERIFY(waitFor([] { return V::isAtTableView() && !CData::socketLogic->isTableProcessing(); }));
        QCOMPARE(V::tableView->data.value("RoomsShown"), QJsonValue(false));
        QCOMPARE(CData::objTableInfo.value("id"), QJsonValue("sandbox-t1"));
        QCOMPARE(CData::models.match.accountPositions.value(0), uid);
        QCOMPARE(CData::models.match.accountPositions.value(2), QString("bot-2"));
        QCOMPARE(f.hub->matchIntegrity->match_id, std::optional<QString>("M1"));
        QCOMPARE(f.hub->matchIntegrity->ida, 4);

        // The server takes the player off the table: back to the lobby.
        QVERIFY(sandbox->push({{"uid", uid}}, "table get out", QJsonObject{{"type", 1}}));
        QVERIFY(waitFor([] { return V::currentView == QLatin1String("Regions") && !V::tableView; }));
        QCOMPARE(f.hub->matchIntegrity->matchIDA(), nullptr);
    }

    // Three actions pushed back to back as 3, 1, 2 (and 2 again): 3 asks the
    // server for the missing 2, and the table plays 1, 2, 3 once each.
    void actionsOutOfOrderPlayInOrder()
    {
        HubFixture f(false);
        QVERIFY(enterLobby(f));
        QVERIFY(sandbox->push({{"uid", uid}}, "table", snapshot("M1", 0)));
        QVERIFY(waitFor([] { return V::isAtTableView() && !CData::socketLogic->isTableProcessing(); }));

        // Stands in for the playing of a step: it notes the number and reports the step done at
        // once, so the order can be checked without the table's animations.
        QList<int> played;
        Table::stepSeam = [&played](const QString &, const QJsonObject &action, Table::Done done) {
            played << action.value("ida").toInt();
            done();
        };
        // Must be in place before the pushes, because action 3 arrives first and sets off the
        // request. The reply carries action 2.
        QVERIFY(sandbox->answerEvent({{"key", "game history"},
                                      {"reply", QJsonObject{{"data", QJsonArray{QJsonObject{{"msg", discard(2)}}}}}},
                                      {"times", 4}}));
        // Empties the log so that history.first() below is a request made by this test's pushes.
        QVERIFY(sandbox->clearLog());
        // All four go in one call, so they arrive back to back. Action 2 can reach the client
        // three times, twice by push and once in the history reply, and must still play once.
        const QJsonObject pushes{{"uid", uid},
                                 {"pushes", QJsonArray{QJsonObject{{"event", "match action"}, {"body", discard(3)}},
                                                       QJsonObject{{"event", "match action"}, {"body", discard(1)}},
                                                       QJsonObject{{"event", "match action"}, {"body", discard(2)}},
                                                       QJsonObject{{"event", "match action"}, {"body", discard(2)}}}}};
        QVERIFY(sandbox->call("POST", "/control/push", pushes).ok());
        // Waits for three or more, not exactly three: a step played twice then fails the
        // comparison below with the full list instead of running into the timeout.
        QVERIFY(waitFor([&] { return played.size() >= 3 && f.hub->matchIntegrity->ida == 3; }));
        // Leaves two more seconds in which a late duplicate would show up in the list.
        f.settle(2000);
        QCOMPARE(played, (QList<int>{1, 2, 3}));
        QCOMPARE(f.hub->matchIntegrity->matchIDA()->currentIda(), 3);

        const QJsonArray history = sandbox->log("kind=socket&dir=in&name=game history", 3000);
        QVERIFY(!history.isEmpty());
        QCOMPARE(history.first()["body"]["ida"], QJsonValue(2));
        QCOMPARE(history.first()["body"]["mid"], QJsonValue("M1"));
        QCOMPARE(history.first()["body"]["tid"], QJsonValue("sandbox-t1"));
        // The lag check reports the number reached 13 s after the last action.
        QVERIFY(f.hub->isCheckLagPending());
        f.settle(13000);
        const QJsonArray lag = sandbox->log("kind=socket&dir=in&name=table event", 3000);
        QVERIFY(!lag.isEmpty());
        QCOMPARE(lag.last()["body"]["type"], QJsonValue(2));
        QCOMPARE(lag.last()["body"]["params"]["ida"], QJsonValue(3));
    }
};

// The class is declared in a .cpp file with Q_OBJECT, so its moc output has to be included here,
// after the class.
QTEST_MAIN(TestTableSessionSandbox)
#include "tst_tablesession_sandbox.moc"
