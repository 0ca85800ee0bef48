// The transport against the sandbox's real Pomelo gate and connectors on
// loopback.

#include "SandboxControl.h"

#include "CData.h"
#include "Language.h"
#include "socket/PomeloClient.h"
#include "socket/SocketClient.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QTcpServer>
#include <QTest>
#include <memory>

namespace {
// Upper limit in milliseconds for one wait. The waits end as soon as their condition holds, so a
// large value costs time in failing runs alone.
constexpr int WaitMs = 10000;

struct Rig
{
    // Declared before sc, which holds a pointer to it, and therefore destroyed after it.
    PomeloClient client;
    SocketClient sc{&client};
    QStringList names;
    QList<PrivateEvent> events;

    // Names in pushes are heard in addition to the link events and "handshake". An event that is
    // not named here does not show up in names, and waitFor() on it would time out.
    explicit Rig(const QStringList &pushes = {})
    {
        for (const QString &n : QStringList{"connecting", "connected", "connect_error", "error", "close", "handshake"} + pushes)
            sc.addEventListener(n, [this](const PrivateEvent &e) {
                names << e.name;
                events << e;
            });
    }
    // Names pile up over the life of the rig, so waiting for a second occurrence needs count 2;
    // with 1 it would return at once on the old entry. The event loop runs while it waits, which
    // the sockets need.
    bool waitFor(const QString &name, int count = 1)
    {
        return QTest::qWaitFor([&] { return names.count(name) >= count; }, WaitMs);
    }
    QJsonObject last(const QString &name) const
    {
        // Searches from the newest entry back, so after a reconnect the latest answer is found.
        // With no match the empty object makes a later comparison fail rather than crash.
        for (auto it = events.crbegin(); it != events.crend(); ++it)
            if (it->name == name)
                return it->data.toObject();
        return {};
    }
};

// A loopback port that nothing listens on.
QJsonObject deadAddress()
{
    // Listening without a port lets the system hand out a free one. Closing the server again
    // leaves a port number that refuses connections quickly, so fail-over tests need not sit
    // through the connect timeout.
    QTcpServer s;
    s.listen(QHostAddress::LocalHost);
    const int port = s.serverPort();
    s.close();
    return {{"ip", "127.0.0.1"}, {"port", port}};
}

// The sandbox describes a connector by "host" and "port", whereas the entries of SOCKET_ADDRS use
// "ip" and "port".
QJsonObject addressOf(const QJsonObject &connector)
{
    return {{"ip", connector["host"]}, {"port", connector["port"]}};
}

// The sandbox log holds the access token as a hash with this prefix, so an expected token has to
// go through the same form before the two are compared.
QString digest(const QString &text)
{
    return "sha256:" + QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex();
}

// Keeps the log's order, so the result shows which servers were reached and in what sequence. An
// attempt on a dead address reaches no server and leaves no entry.
QStringList serversOpened(const QJsonArray &entries)
{
    QStringList out;
    for (const QJsonValue e : entries)
        if (e["event"] == "opened")
            out << e["server"].toString();
    return out;
}
} // namespace

class TestSocketClientSandbox : public QObject
{
    Q_OBJECT
    std::unique_ptr<SandboxControl> sandbox;

private slots:
    void initTestCase()
    {
        sandbox = std::make_unique<SandboxControl>();
        QVERIFY2(sandbox->isValid(), qPrintable(sandbox->error()));
    }
    void init()
    {
        QVERIFY(sandbox->reset());
        Language::SOCKET_ADDRS = {};
        // APP_PORT is set to the first connector's port, so without an address list a connection
        // is expected to end at connector 0, whatever port the gate names.
        Language::APP_PORT = sandbox->connector(0)["port"].toInt();
        Language::APP_DOMAIN = sandbox->host();
        CData::handShakeData = QJsonValue(QJsonValue::Undefined);
        CData::deviceId = "tst-link";
    }

    void gatePath()
    {
        CData::userInfo = sandbox->signIn("tester");
        // Checks the precondition: if the sandbox stopped handing out gate records, the test would
        // otherwise run the direct path unnoticed.
        QCOMPARE(CData::userInfo["use_gate"], QJsonValue(true));
        Rig r;
        // Two connects: the gate names both connectors in turn, and the list
        // being empty, the connector is always reached on APP_PORT.
        for (int i = 1; i <= 2; ++i) {
            r.sc.connect();
            // Waits for the i-th handshake, since the first one is still in names during the
            // second round.
            QVERIFY(r.waitFor("handshake", i));
            QCOMPARE(r.last("handshake")["status"], QJsonValue(0));
        }
        QCOMPARE(r.names, (QStringList{"connecting", "connected", "handshake", "connecting", "connected", "handshake"}));
        const QJsonArray answers = sandbox->log("kind=socket&route=gate.gateHandler.queryEntry&dir=out");
        QCOMPARE(answers.size(), 2);
        // A set drops equal ports, so a size of 2 proves that the gate named two different
        // connectors while both links still went to the first.
        QSet<int> named;
        for (const QJsonValue a : answers)
            named << a["body"]["port"].toInt();
        QCOMPARE(named.size(), 2);
        const QString first = sandbox->connector(0)["id"].toString();
        QCOMPARE(serversOpened(sandbox->log("kind=link")), (QStringList{"gate-server-1", first, "gate-server-1", first}));
    }

    void directPath_data()
    {
        QTest::addColumn<QJsonValue>("useGate");
        QTest::newRow("false") << QJsonValue(false);
        QTest::newRow("text false, with a gate record") << QJsonValue("false");
    }
    void directPath()
    {
        QFETCH(QJsonValue, useGate);
        QJsonObject record = sandbox->signIn("tester");
        // The signed-in record normally sends the client to the gate; changing this one field must
        // be enough to make it go straight to the connector.
        record["use_gate"] = useGate;
        CData::userInfo = record;
        Rig r;
        r.sc.connect();
        QVERIFY(r.waitFor("handshake"));
        QCOMPARE(r.last("handshake")["status"], QJsonValue(0));
        QCOMPARE(serversOpened(sandbox->log("kind=link")), QStringList{sandbox->connector(0)["id"].toString()});
    }

    void directRecordOfTheSandbox()
    {
        // The option has to be set before signIn(), because the record returned there carries
        // use_gate.
        QVERIFY(sandbox->setOptions({{"use_gate", false}}));
        CData::userInfo = sandbox->signIn("player2");
        Rig r;
        r.sc.connect();
        QVERIFY(r.waitFor("handshake"));
        QCOMPARE(r.last("handshake")["status"], QJsonValue(0));
        QVERIFY(sandbox->log("kind=socket&route=gate.gateHandler.queryEntry").isEmpty());
    }

    void failOverAcrossTheList()
    {
        CData::userInfo = sandbox->signIn("tester");
        // Only index 1 is alive. Starting from 2, the walk goes 2, 0, 1, so it also has to wrap
        // past the end of the list.
        Language::SOCKET_ADDRS = {deadAddress(), addressOf(sandbox->connector(1)), deadAddress()};
        Rig r;
        r.sc.setIndexPicker([](int) { return 2; });
        r.sc.connect();
        QVERIFY(r.waitFor("handshake"));
        // Attempts at 2 and 0 failed; 1 answered.
        QCOMPARE(r.sc.skIndex(), 1);
        QCOMPARE(r.sc.failedCount(), 2);
        QCOMPARE(r.names, (QStringList{"connecting", "connected", "handshake"}));
        // The list wins over the gate's reply.
        QCOMPARE(serversOpened(sandbox->log("kind=link")),
                 (QStringList{"gate-server-1", sandbox->connector(1)["id"].toString()}));
    }

    void everyAddressUnreachable()
    {
        CData::userInfo = sandbox->signIn("tester");
        Language::SOCKET_ADDRS = {deadAddress(), deadAddress(), deadAddress()};
        Rig r;
        // No picker is set, so the start is random. The expected result is the same for each
        // start, since all three addresses are dead.
        r.sc.connect();
        QVERIFY(r.waitFor("error"));
        // The gate conversation succeeds first; the single "error" stands for the three failed
        // connector attempts, and no "connect_error" is raised.
        QCOMPARE(r.names, (QStringList{"connecting", "error"}));
        QCOMPARE(r.sc.skIndex(), -1);
        QCOMPARE(r.sc.failedCount(), 0);
        QVERIFY(!r.sc.isConnected());
    }

    void entryQueryCode500_data()
    {
        QTest::addColumn<bool>("canned");
        QTest::newRow("no connector running") << false;
        QTest::newRow("canned text 500") << true;
    }
    void entryQueryCode500()
    {
        QFETCH(bool, canned);
        CData::userInfo = sandbox->signIn("tester");
        // Two ways to the same refusal: a prepared reply with the code as text, or the gate's own
        // answer once its connectors have been stopped.
        if (canned) {
            QVERIFY(sandbox->answerEvent({{"key", "gate.gateHandler.queryEntry"}, {"reply", QJsonObject{{"code", "500"}}}}));
        } else {
            for (const QJsonValue c : sandbox->connectors())
                QVERIFY(sandbox->stopConnector(c["id"].toString()));
        }
        Rig r;
        r.sc.connect();
        QVERIFY(r.waitFor("connect_error"));
        QCOMPARE(r.names, (QStringList{"connecting", "connect_error"}));
        // The gate was reached and no connector after it, so the refusal came from the entry query
        // rather than from a failed link.
        QCOMPARE(serversOpened(sandbox->log("kind=link")), QStringList{"gate-server-1"});
    }

    void handshakeRequestFields()
    {
        const QJsonObject record = sandbox->addAccount({{"username", "spacey"}, {"access_token", "ab+cd+ef"}});
        QJsonObject info = record;
        // The record holds spaces where the account's token has plus signs. The handshake can
        // succeed only if the client turns them back before sending.
        info["access_token"] = "ab cd ef";
        CData::userInfo = info;
        CData::handShakeData = QJsonObject{{"room_id", "nowhere"}};
        Rig r;
        r.sc.connect();
        QVERIFY(r.waitFor("handshake"));
        QCOMPARE(r.last("handshake")["status"], QJsonValue(0));
        const QJsonArray sent = sandbox->log("kind=socket&dir=in&route=connector.entryHandler.handshake");
        QCOMPARE(sent.size(), 1);
        const QJsonObject body = sent[0]["body"].toObject();
        QCOMPARE(body["access_token"].toString(), digest("ab+cd+ef"));
        QCOMPARE(body["uid"], record["_id"]);
        QCOMPARE(body["uname"], QJsonValue("spacey"));
        QCOMPARE(body["deviceId"], QJsonValue("tst-link"));
        QCOMPARE(body["extra"], QJsonValue(QJsonObject{{"room_id", "nowhere"}}));
    }

    void handshakeRefused()
    {
        QJsonObject info = sandbox->signIn("tester");
        info["access_token"] = "not-the-token";
        CData::userInfo = info;
        Rig r;
        r.sc.connect();
        // The link itself comes up, so a refusal arrives as an ordinary "handshake" event and has
        // to be told apart by its status.
        QVERIFY(r.waitFor("handshake"));
        // The default of 0 makes a missing or non-numeric status fail here instead of passing as a
        // refusal.
        QVERIFY(r.last("handshake")["status"].toInt(0) != 0);
    }

    void pushesAndClose()
    {
        CData::userInfo = sandbox->signIn("tester");
        const QString uid = CData::userInfo["_id"].toString();
        Rig r({"system chat", "whm"});
        r.sc.connect();
        QVERIFY(r.waitFor("handshake"));
        QVERIFY(sandbox->push({{"uid", uid}}, "system chat", QJsonObject{{"m", "xin chào"}}));
        // Pushed by its plain route through the control call, as opposed to the event name used
        // for "system chat" above.
        QVERIFY(sandbox->call("POST", "/control/push", {{"uid", uid}, {"route", "whm"}, {"body", QJsonObject{{"t", 3}}}}).ok());
        // Waiting for the second push is enough for both, since messages on one link arrive in the
        // order they were sent.
        QVERIFY(r.waitFor("whm"));
        QCOMPARE(r.last("system chat")["m"], QJsonValue("xin chào"));
        QCOMPARE(r.last("whm")["t"], QJsonValue(3));

        QVERIFY(sandbox->drop({{"uid", uid}}));
        QVERIFY(r.waitFor("close"));
        QVERIFY(!r.sc.isConnected());
    }

    void quietClose()
    {
        CData::userInfo = sandbox->signIn("tester");
        const QString uid = CData::userInfo["_id"].toString();
        // A stopped connector can leave links of the account in the sandbox's list.
        QStringList ghosts;
        for (const QJsonValue l : sandbox->linksOf(uid))
            ghosts << l["key"].toString();
        // Counts the account's links whose key was not there at the start, so leftovers cannot
        // disturb the expected 1 and then 0.
        auto ours = [&] {
            int n = 0;
            for (const QJsonValue l : sandbox->linksOf(uid))
                n += !ghosts.contains(l["key"].toString());
            return n;
        };
        Rig r;
        r.sc.connect();
        QVERIFY(r.waitFor("handshake"));
        QCOMPARE(ours(), 1);
        r.sc.close();
        QVERIFY(!r.sc.isConnected());
        // The client is closed at once, but the server learns of it a little later, so its list is
        // polled instead of read a single time.
        QTRY_COMPARE_WITH_TIMEOUT(ours(), 0, WaitMs);
        QVERIFY(!r.names.contains("close"));
    }
};

QTEST_GUILESS_MAIN(TestSocketClientSandbox)
#include "tst_socketclient_sandbox.moc"
