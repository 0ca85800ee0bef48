// The hub against the sandbox's real Pomelo gate and connectors: the road into
// the lobby, reconnects after the server drops the link, a connector going
// away, the teardowns. The hub's own delays run on the manual clock; the
// network is waited for.

#include "HubFixture.h"
#include "SandboxControl.h"

#include "views/LoadingDialog.h"

#include <QJsonArray>
#include <QTest>

namespace {
// Real milliseconds, spent only while a condition stays false: each wait returns as soon as its
// condition holds, so the limit is reached only by a failing case.
constexpr int WaitMs = 10000;
const QString kCannot = QStringLiteral("Không kết nối được, Vui lòng thử lại!");
} // namespace

// One sandbox serves every case, and init() resets it before each of them, data rows included. The
// cases share accepted, uid and ghosts, so makeHub() and init() must set these anew.
class TestSocketLogicSandbox : public QObject
{
    Q_OBJECT
    std::unique_ptr<SandboxControl> sandbox;
    // The signed-in user's id in the sandbox. The links looked up and the drops or pushes aimed at
    // one user go by it.
    QString uid;

    // Accepted handshakes the hub has handled.
    int accepted = 0;
    // Counting starts before the hub exists, so the first handshake is never missed. The count
    // then runs on for the whole case and is not reset between connections.
    void makeHub(HubFixture &f)
    {
        accepted = 0;
        f.makeTcpHub();
        f.hub->socketClient->addEventListener("handshake", [this](const PrivateEvent &e) {
            // A refused handshake, or one without a status, compares false and adds 0, so waiting
            // on the count never mistakes a refusal for a connection.
            accepted += e.data.toObject().value("status") == QJsonValue(0);
        });
    }
    // n is the total since makeHub(), not the number still to come: a case that has seen one
    // handshake waits for its reconnect with 2. It returns true at once if the total is already
    // reached.
    bool waitHandshakes(int n)
    {
        return QTest::qWaitFor([&] { return accepted >= n; }, WaitMs);
    }
    // Into the lobby through the welcome screen.
    bool enterLobby(HubFixture &f)
    {
        makeHub(f);
        if (!waitHandshakes(1))
            return false;
        // The handshake comes over the real network, but the welcome screen's delay and the slide
        // after it run on manual time, so they pass only when the test moves the clock.
        f.settle(2000);
        f.settle(ViewNavigator::SLIDE_MS);
        return V::currentView == QLatin1String("Regions");
    }
    // Links that a stopped connector left in the sandbox's list.
    QStringList ghosts;
    // True only for a link that was not yet listed when init() ran. Without that filter a leftover
    // entry would keep the waits for a closed link from ever ending.
    bool linkUp()
    {
        for (const QJsonValue l : sandbox->linksOf(uid))
            if (!ghosts.contains(l["key"].toString()))
                return true;
        return false;
    }

private slots:
    void initTestCase()
    {
        // A failure here makes Qt Test skip the remaining cases, so they need not check the
        // sandbox pointer themselves.
        sandbox = std::make_unique<SandboxControl>();
        QVERIFY2(sandbox->isValid(), qPrintable(sandbox->error()));
    }
    void init()
    {
        QVERIFY(sandbox->reset());
        HubFixture::resetSession();
        HubFixture::pointAtGame(*sandbox);
        uid = HubFixture::signIn(*sandbox);
        ghosts.clear();
        // No hub of this case exists yet, so whatever is listed for the user now cannot be its
        // link.
        for (const QJsonValue l : sandbox->linksOf(uid))
            ghosts << l["key"].toString();
    }

    void handshakeIntoTheLobby()
    {
        HubFixture f(false);
        QVERIFY(enterLobby(f));
        QCOMPARE(V::navigator()->length(), 1);
        QVERIFY(CData::regionsViewState.data.value("locations").isArray());
        QCOMPARE(f.dialogCount(), 0);
    }

    void handshakeRefused()
    {
        // toObject() returns a copy, so the changed token counts only once the object is written
        // back.
        QJsonObject info = CData::userInfo.toObject();
        info["access_token"] = "stale";
        CData::userInfo = info;
        HubFixture f(false);
        makeHub(f);
        QTRY_VERIFY_WITH_TIMEOUT(f.dialogCount() == 1, WaitMs);
        QVERIFY(f.hub->isPushedOut());
        QVERIFY(!f.welcome()->isIndicatorShowing());
        // Losing the link after a refusal must not start a reconnect or raise a second dialog,
        // even after ten seconds of hub time.
        sandbox->drop({{"all", true}});
        f.settle(10000);
        QCOMPARE(f.dialogCount(), 1);
    }

    // Dropped by the server: reconnected twice without asking, the third
    // failure asks, and "Thử lại" takes fresh addresses from the bootstrap file.
    void reconnectsAfterDrops()
    {
        HubFixture f(false);
        QVERIFY(enterLobby(f));
        QVERIFY(sandbox->drop({{"uid", uid}}));
        QTRY_VERIFY_WITH_TIMEOUT(V::isLoadingDialogShowing, WaitMs);
        // The lost link itself counts as the first failure. The index returns to 0 once the
        // handshake succeeds, so the next series of drops has its full number of silent retries
        // again.
        QCOMPARE(f.hub->retryIndex(), 1);
        f.settle(SocketLogic::RECONNECT_DELAY_MS);
        QVERIFY(waitHandshakes(2));
        QCOMPARE(f.hub->retryIndex(), 0);
        QVERIFY(!V::isLoadingDialogShowing);
        QCOMPARE(V::currentView, QString("Regions"));

        // With no connector running, the gate answers 500 to every attempt.
        for (const QJsonValue c : sandbox->connectors())
            QVERIFY(sandbox->stopConnector(c["id"].toString()));
        // Stopping the connectors cuts the link, which gives 1; the first refused attempt gives 2,
        // still without a dialog; the second refused attempt is the third failure and asks the
        // player.
        QTRY_VERIFY_WITH_TIMEOUT(f.hub->retryIndex() == 1, WaitMs);
        f.settle(SocketLogic::RECONNECT_DELAY_MS);
        QTRY_VERIFY_WITH_TIMEOUT(f.hub->retryIndex() == 2, WaitMs);
        QCOMPARE(f.dialogCount(), 0);
        f.settle(SocketLogic::RECONNECT_DELAY_MS);
        QTRY_VERIFY_WITH_TIMEOUT(f.dialogCount() == 1, WaitMs);
        QCOMPARE(f.topDialog()->message(), kCannot);
        // Four gate queries: the first connect, the reconnect after the drop, and the two attempts
        // made with no connector running.
        QCOMPARE(sandbox->log("kind=socket&dir=in&route=gate.gateHandler.queryEntry").size(), 4);

        for (const QJsonValue c : sandbox->connectors())
            QVERIFY(sandbox->startConnector(c["id"].toString()));
        // Cleared before the button is pressed, so the bootstrap request counted below can only
        // come from this retry.
        QVERIFY(sandbox->clearLog());
        f.topDialog()->okButton_clickHandler();
        f.settle(SocketLogic::RETRY_DELAY_MS);
        QVERIFY(waitHandshakes(3));
        QCOMPARE(sandbox->log("kind=web&path=/vinaphone.png").size(), 1);
        QCOMPARE(Language::SOCKET_ADDRS.size(), sandbox->connectors().size());
    }

    // The connector in use stops: fail-over over the bootstrap list reaches the other.
    void connectorStoppedAndRestarted()
    {
        QJsonArray list;
        for (const QJsonValue c : sandbox->connectors())
            list.append(QJsonObject{{"ip", c["host"]}, {"port", c["port"]}});
        Language::SOCKET_ADDRS = list;
        HubFixture f(false);
        makeHub(f);
        // Pinning the start to the first address makes the indexes predictable: 0 at first, 1
        // after the first connector stops, 0 again after the second one does.
        f.hub->socketClient->setIndexPicker([](int) { return 0; });
        f.hub->connect();
        QVERIFY(waitHandshakes(1));
        QCOMPARE(f.hub->socketClient->skIndex(), 0);
        // The count never goes back, so each fail-over waits for one handshake more than were seen
        // before the connector stopped.
        int mark = accepted;
        const QString first = sandbox->connector(0)["id"].toString();
        QVERIFY(sandbox->stopConnector(first));
        QTRY_VERIFY_WITH_TIMEOUT(f.hub->isReconnectPending(), WaitMs);
        f.settle(SocketLogic::RECONNECT_DELAY_MS);
        QVERIFY(waitHandshakes(mark + 1));
        QCOMPARE(f.hub->socketClient->skIndex(), 1);
        QCOMPARE(f.hub->socketClient->failedCount(), 1);
        // The first connector must be running again before the second stops, or the hub would have
        // nowhere to go back to.
        QVERIFY(sandbox->startConnector(first));

        // Back on the first one once the second goes.
        mark = accepted;
        QVERIFY(sandbox->stopConnector(sandbox->connector(1)["id"].toString()));
        QTRY_VERIFY_WITH_TIMEOUT(f.hub->isReconnectPending(), WaitMs);
        f.settle(SocketLogic::RECONNECT_DELAY_MS);
        QVERIFY(waitHandshakes(mark + 1));
        QCOMPARE(f.hub->socketClient->skIndex(), 0);
    }

    // Each row runs pushOut() once, with its own init(). Status 1 offers to rejoin, while 2 and 3
    // only inform.
    void pushOut_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("state");
        QTest::newRow("1") << 1 << "state_rejoincancel";
        QTest::newRow("2") << 2 << "state_information";
        QTest::newRow("3") << 3 << "state_information";
    }
    // An "error" push leaves a reconnect pending on a live link; the push-out
    // that follows must cancel it, and the server's close starts nothing.
    void pushOut()
    {
        QFETCH(int, status);
        QFETCH(QString, state);
        HubFixture f(false);
        QVERIFY(enterLobby(f));
        QVERIFY(sandbox->push({{"uid", uid}}, "error", QJsonObject()));
        QTRY_VERIFY_WITH_TIMEOUT(f.hub->isReconnectPending(), WaitMs);
        QVERIFY(sandbox->push({{"uid", uid}}, "push out", QJsonObject{{"status", status}}));
        QTRY_VERIFY_WITH_TIMEOUT(f.hub->isPushedOut(), WaitMs);
        QVERIFY(!f.hub->isReconnectPending());
        QCOMPARE(f.topDialog()->currentState(), state);
        // Waiting for the server's close first means the listener below sees only connects started
        // after it.
        QTRY_VERIFY_WITH_TIMEOUT(!linkUp(), WaitMs);
        int connects = 0;
        f.hub->socketClient->addEventListener("connecting", [&connects](const PrivateEvent &) { ++connects; });
        // Ten delays are enough for a reconnect that was wrongly left pending to fire and be
        // counted.
        f.settle(10 * SocketLogic::RECONNECT_DELAY_MS);
        QCOMPARE(connects, 0);
        QCOMPARE(f.dialogCount(), 1);
    }

    void idleLogoutAndRejoin()
    {
        HubFixture f(false);
        QVERIFY(enterLobby(f));
        // A room left over from before the logout. The rejoin must not carry it, which the empty
        // "extra" below checks.
        CData::handShakeData = QJsonObject{{"room_id", "somewhere"}};
        f.hub->onLongTimeNoAction();
        QTRY_VERIFY_WITH_TIMEOUT(!linkUp(), WaitMs);
        QCOMPARE(f.topDialog()->currentState(), QString("state_rejoincancel"));
        // Drops the first handshake from the log, so the single entry read back is the one from
        // the rejoin.
        QVERIFY(sandbox->clearLog());
        f.topDialog()->okButton_clickHandler();
        QVERIFY(waitHandshakes(2));
        const QJsonArray sent = sandbox->log("kind=socket&dir=in&route=connector.entryHandler.handshake");
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0]["body"]["extra"], QJsonValue(QJsonObject()));
        QVERIFY(!V::isLoadingDialogShowing);
        QCOMPARE(V::currentView, QString("Regions"));
    }

    void signOut()
    {
        HubFixture f(false);
        QVERIFY(enterLobby(f));
        // Unlike a push-out by the server, signing out shows no dialog, and the same hub must
        // still connect for the next user.
        f.hub->onClientPushOut();
        QTRY_VERIFY_WITH_TIMEOUT(!linkUp(), WaitMs);
        int connects = 0;
        f.hub->socketClient->addEventListener("connecting", [&connects](const PrivateEvent &) { ++connects; });
        f.settle(10 * SocketLogic::RECONNECT_DELAY_MS);
        QCOMPARE(connects, 0);
        QCOMPARE(f.dialogCount(), 0);
        // The next sign-in.
        CData::userInfo = sandbox->signIn("tester");
        f.hub->connect();
        QVERIFY(waitHandshakes(2));
    }
};

QTEST_MAIN(TestSocketLogicSandbox)
#include "tst_socketlogic_sandbox.moc"
