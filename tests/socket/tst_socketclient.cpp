/*
 * Drives SocketClient over a scripted server link, with no network and a clock that is moved by
 * hand. A test puts an account record in CData and an address list in Language, calls connect(),
 * then plays the server's side through the link: hello answers, replies, pushes and failures. What
 * the client did is read back from the transport (attempts, host, port), from the messages sent
 * and from the ordered event names in the recorder. CData and Language are process-wide, so init()
 * has to give them known values before each test.
 */
#include "FakeServerLink.h"

#include "CData.h"
#include "Language.h"
#include "socket/SocketClient.h"
#include "support/Clock.h"

#include <QJsonArray>
#include <QTest>

namespace {

// The link events and pushes a transport raised, by name, in order.
struct Recorder
{
    // Both lists grow together, so names[i] belongs to events[i]. That lets a test find a push's
    // data from its position in the expected name list.
    QStringList names;
    QList<PrivateEvent> events;

    // The listeners capture this recorder by address, so it must stay in place for as long as the
    // client can raise events. Calling it again adds names to those already heard, which
    // pushesByName() relies on.
    void listen(SocketClient &sc, const QStringList &which)
    {
        for (const QString &n : which)
            sc.addEventListener(n, [this](const PrivateEvent &e) {
                names << e.name;
                events << e;
            });
    }
};

const QStringList kLinkEvents{"connecting", "connected", "connect_error", "error", "close"};

// An undefined useGate leaves the key out altogether, which is a different case from false or an
// empty text. The two flags decide which endpoints the record offers.
QJsonObject record(const QJsonValue &useGate, bool gate, bool connector)
{
    QJsonObject r{{"_id", "u1"}, {"username", "tester"}, {"access_token", "tok"}};
    if (!useGate.isUndefined())
        r.insert("use_gate", useGate);
    if (gate)
        r.insert("gate", QJsonObject{{"front_host", "gate.test"}, {"clientPort", 4000}});
    // Port 4100 is a decoy: the direct path is expected to open conn.test on APP_PORT, 8110, so an
    // attempt on 4100 would show up as a failed comparison.
    if (connector)
        r.insert("connector", QJsonObject{{"front_host", "conn.test"}, {"clientPort", 4100}});
    return r;
}

QJsonArray addresses(int n)
{
    QJsonArray list;
    for (int i = 0; i < n; ++i)
        list.append(QJsonObject{{"ip", QString("10.0.0.%1").arg(i)}, {"port", 9000 + i}});
    return list;
}

struct Rig
{
    // The link is declared before sc because sc is built with a pointer to link.client. Members
    // are destroyed in reverse order, so the client also goes first.
    FakeServerLink link;
    SocketClient sc{&link.client};
    Recorder rec;

    Rig() { rec.listen(sc, kLinkEvents); }

    // Runs the gate conversation up to the entry reply.
    void throughGate(const QJsonObject &entryReply)
    {
        link.answerHello();
        const auto query = link.last(SocketClient::GATE_ROUTE);
        // The reply is matched to the query by id, so a real one is needed. A failing QVERIFY
        // returns from this helper alone; the calling test carries on, though it is already marked
        // as failed.
        QVERIFY(query.id != 0);
        link.reply(query.id, entryReply);
    }
};

} // namespace

class TestSocketClient : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        // With the manual clock, timeouts run out when a test calls Clock::advance, so no test has
        // to wait in real time. cleanup() switches it back even after a failed test.
        Clock::setManual(true);
        CData::userInfo = QJsonValue(QJsonValue::Undefined);
        CData::handShakeData = QJsonValue(QJsonValue::Undefined);
        CData::deviceId = "dev-1";
        // An empty list means that the record or the gate decides the address. Tests of the
        // fail-over fill it themselves after this point.
        Language::SOCKET_ADDRS = {};
        Language::APP_PORT = 8110;
        Language::APP_DOMAIN = "domain.test";
    }
    void cleanup() { Clock::setManual(false); }

    void pathChoice_data()
    {
        QTest::addColumn<QJsonValue>("useGate");
        QTest::addColumn<bool>("gate");
        QTest::addColumn<bool>("connector");
        QTest::addColumn<QString>("opened"); // "" when nothing is opened

        const QJsonValue absent(QJsonValue::Undefined);
        QTest::newRow("true, both") << QJsonValue(true) << true << true << "gate.test:4000";
        // The text "false" has to count as false although it is a non-empty string. The rows after
        // it fix the same reading for texts, numbers and a missing key.
        QTest::newRow("text false, both") << QJsonValue("false") << true << true << "conn.test:8110";
        QTest::newRow("text true, both") << QJsonValue("true") << true << true << "gate.test:4000";
        QTest::newRow("1, both") << QJsonValue(1) << true << true << "gate.test:4000";
        QTest::newRow("0, both") << QJsonValue(0) << true << true << "conn.test:8110";
        QTest::newRow("empty text, both") << QJsonValue("") << true << true << "conn.test:8110";
        QTest::newRow("absent, both") << absent << true << true << "conn.test:8110";
        // The chosen path has no substitute: with use_gate true and no gate entry nothing is
        // opened, even though a connector is on offer. The next row is the mirror case.
        QTest::newRow("true, no gate") << QJsonValue(true) << false << true << "";
        QTest::newRow("false, no connector") << QJsonValue(false) << true << false << "";
        QTest::newRow("no record") << absent << false << false << "";
    }
    void pathChoice()
    {
        QFETCH(QJsonValue, useGate);
        QFETCH(bool, gate);
        QFETCH(bool, connector);
        QFETCH(QString, opened);
        CData::userInfo = record(useGate, gate, connector);
        Rig r;
        r.sc.connect();
        // "connecting" is raised even when there is no address to open, so it says that connect()
        // was called, not that a link was attempted.
        QCOMPARE(r.rec.names, QStringList{"connecting"});
        if (opened.isEmpty()) {
            QCOMPARE(r.link.transport->connects, 0);
        } else {
            QCOMPARE(r.link.transport->connects, 1);
            QCOMPARE(r.link.transport->host + ":" + QString::number(r.link.transport->port), opened);
        }
    }

    void gateDefaults()
    {
        QJsonObject r = record(true, false, false);
        // The gate entry exists but is empty, so the gate path is still taken. Host falls back to
        // APP_DOMAIN and port to 3314.
        r.insert("gate", QJsonObject{});
        CData::userInfo = r;
        Rig rig;
        rig.sc.connect();
        QCOMPARE(rig.link.transport->host, QString("domain.test"));
        QCOMPARE(rig.link.transport->port, quint16(3314));
    }

    void gateThenConnector()
    {
        CData::userInfo = record(true, true, true);
        Rig r;
        r.sc.connect();
        r.throughGate({{"code", 200}, {"host", "h.test"}, {"port", 1234}});
        // The gate's port is not used: every connector is on APP_PORT.
        QCOMPARE(r.link.transport->connects, 2);
        QCOMPARE(r.link.transport->host, QString("h.test"));
        QCOMPARE(r.link.transport->port, quint16(8110));
        // The move from gate to connector is one connection to the outside: no second
        // "connecting", and no "connected" for the gate's hello.
        QCOMPARE(r.rec.names, QStringList{"connecting"});
        // This hello comes from the connector, on the second link. It is the one that makes the
        // client connected.
        r.link.answerHello(200);
        QCOMPARE(r.rec.names, (QStringList{"connecting", "connected"}));
        QVERIFY(r.sc.isConnected());
    }

    void gateFailures_data()
    {
        QTest::addColumn<int>("helloCode");
        QTest::addColumn<QJsonObject>("entryReply");
        QTest::newRow("gate refuses the hello") << 500 << QJsonObject();
        QTest::newRow("entry code 500") << 200 << QJsonObject{{"code", 500}};
        // The code as text has to be refused just like the number 500.
        QTest::newRow("entry code text 500") << 200 << QJsonObject{{"code", "500"}};
    }
    void gateFailures()
    {
        QFETCH(int, helloCode);
        QFETCH(QJsonObject, entryReply);
        CData::userInfo = record(true, true, true);
        // The filled list makes a wrong fail-over visible: if a gate failure led to a connector
        // attempt, connects would rise above 1.
        Language::SOCKET_ADDRS = addresses(3);
        Rig r;
        r.sc.connect();
        r.link.answerHello(helloCode);
        if (helloCode == 200)
            r.link.reply(r.link.last(SocketClient::GATE_ROUTE).id, entryReply);
        else
            QCOMPARE(r.link.count(SocketClient::GATE_ROUTE), 0);
        QCOMPARE(r.rec.names, (QStringList{"connecting", "connect_error"}));
        // No connector is tried, and the gate link is dropped quietly.
        QCOMPARE(r.link.transport->connects, 1);
        QVERIFY(!r.sc.isConnected());
    }

    void failOverOrder()
    {
        CData::userInfo = record(false, false, true);
        Language::SOCKET_ADDRS = addresses(3);
        Rig r;
        QList<int> picks;
        // Fixing the start at 2 makes the order predictable, and picks records the list size
        // passed at each call.
        r.sc.setIndexPicker([&picks](int n) {
            picks << n;
            return 2;
        });
        r.sc.connect();
        QStringList attempts;
        for (int i = 0; i < 3; ++i) {
            attempts << r.link.transport->host + ":" + QString::number(r.link.transport->port);
            // Checked before each failure, so a fail-over in progress is shown to raise nothing;
            // the single "error" comes after the last address has failed.
            QCOMPARE(r.rec.names, QStringList{"connecting"});
            r.link.transport->fail(PomeloTransport::Failure::Io);
        }
        // The walk starts at the picked index and wraps round: 2, then (2 + 1) % 3 = 0, then 1.
        QCOMPARE(attempts, (QStringList{"10.0.0.2:9002", "10.0.0.0:9000", "10.0.0.1:9001"}));
        QCOMPARE(r.rec.names, (QStringList{"connecting", "error"}));
        QCOMPARE(r.sc.skIndex(), -1);
        QCOMPARE(r.sc.failedCount(), 0);
        // One pick for three attempts: the later addresses follow by counting on from the first.
        // The argument 3 is the size of the list.
        QCOMPARE(picks, QList<int>{3});
        // The next connect picks at random again.
        r.sc.connect();
        QCOMPARE(picks, (QList<int>{3, 3}));
        QCOMPARE(r.link.transport->host, QString("10.0.0.2"));
    }

    void failOverByConnectTimeout()
    {
        CData::userInfo = record(false, false, true);
        Language::SOCKET_ADDRS = addresses(2);
        Rig r;
        r.sc.setIndexPicker([](int) { return 0; });
        r.sc.connect();
        // Silence for the whole connect timeout counts as a failed attempt, just like an I/O
        // error, and moves from index 0 to index 1.
        Clock::advance(PomeloClient::ConnectTimeoutMs);
        QCOMPARE(r.link.transport->host, QString("10.0.0.1"));
        r.link.answerHello(200);
        QCOMPARE(r.rec.names, (QStringList{"connecting", "connected"}));
        QCOMPARE(r.sc.skIndex(), 1);
        // A success keeps the index and the failure count. They go back to -1 and 0 when the whole
        // list has failed, as failOverOrder() shows.
        QCOMPARE(r.sc.failedCount(), 1);
        // Once a connector answered, an I/O error is a plain "error".
        r.link.transport->fail(PomeloTransport::Failure::Io);
        QCOMPARE(r.rec.names.last(), QString("error"));
        QCOMPARE(r.link.transport->connects, 2);
    }

    void singleAddressFails()
    {
        CData::userInfo = record(false, false, true);
        Language::SOCKET_ADDRS = addresses(1);
        Rig r;
        r.sc.connect();
        r.link.transport->fail(PomeloTransport::Failure::Io);
        QCOMPARE(r.rec.names, (QStringList{"connecting", "error"}));
        QCOMPARE(r.link.transport->connects, 1);
    }

    void securityErrorIsNoFailOver()
    {
        CData::userInfo = record(false, false, true);
        Language::SOCKET_ADDRS = addresses(3);
        Rig r;
        r.sc.connect();
        // A security failure ends the attempt at once, with two addresses still untried.
        r.link.transport->fail(PomeloTransport::Failure::Security);
        QCOMPARE(r.rec.names, (QStringList{"connecting", "error"}));
        QCOMPARE(r.link.transport->connects, 1);
    }

    void ioErrorWithoutList()
    {
        CData::userInfo = record(false, false, true);
        Rig r;
        r.sc.connect();
        r.link.transport->fail(PomeloTransport::Failure::Io);
        QCOMPARE(r.rec.names, (QStringList{"connecting", "error"}));
    }

    void handshakeRequest()
    {
        QJsonObject info = record(false, false, true);
        // Each space becomes one plus sign, so the double space gives "++", while the plus, slash
        // and equals signs already there are kept.
        info.insert("access_token", "a b+c  d/=");
        CData::userInfo = info;
        Rig r;
        // "connected" is handled before the request is written.
        int sentAtConnected = -1;
        r.sc.addEventListener("connected", [&](const PrivateEvent &) { sentAtConnected = r.link.count(SocketClient::HANDSHAKE_ROUTE); });
        r.sc.connect();
        r.link.answerHello(200);
        QCOMPARE(sentAtConnected, 0);
        const auto req = r.link.last(SocketClient::HANDSHAKE_ROUTE);
        QCOMPARE(req.type, PomeloMessage::Request);
        QCOMPARE(req.body.value("uid"), QJsonValue("u1"));
        QCOMPARE(req.body.value("uname"), QJsonValue("tester"));
        QCOMPARE(req.body.value("access_token"), QJsonValue("a+b+c++d/="));
        // With no handShakeData the key is still sent, holding null. Together with the size of 5
        // this fixes the exact set of fields.
        QCOMPARE(req.body.value("extra"), QJsonValue(QJsonValue::Null));
        QCOMPARE(req.body.value("deviceId"), QJsonValue("dev-1"));
        QCOMPARE(req.body.size(), 5);

        // The zero in "tour" checks that the object is passed on whole, without dropping values
        // that count as false.
        CData::handShakeData = QJsonObject{{"table_id", "t9"}, {"tour", 0}};
        r.sc.connect();
        r.link.answerHello(200);
        QCOMPARE(r.link.last(SocketClient::HANDSHAKE_ROUTE).body.value("extra"),
                 QJsonValue(QJsonObject{{"table_id", "t9"}, {"tour", 0}}));
    }

    void refusedConnectorHelloStillConnects()
    {
        CData::userInfo = record(false, false, true);
        Rig r;
        r.sc.connect();
        // Unlike the gate's hello in gateFailures(), a refused connector hello does not stop the
        // client: it reports "connected" and sends the handshake request.
        r.link.answerHello(501);
        QCOMPARE(r.rec.names, (QStringList{"connecting", "connected"}));
        QCOMPARE(r.link.count(SocketClient::HANDSHAKE_ROUTE), 1);
        r.link.transport->peerClose();
        QCOMPARE(r.rec.names.last(), QString("close"));
    }

    void pushesByName()
    {
        CData::userInfo = record(false, false, true);
        Rig r;
        r.rec.listen(r.sc, {"match action", "whm", "handshake"});
        r.sc.connect();
        r.link.answerHello(200);
        // "R" and "J" arrive under their event names, "match action" and "handshake", while "whm"
        // keeps its own. "zz" adds nothing to the record.
        r.link.push("R", QJsonObject{{"a", 11}});
        r.link.push("whm", QJsonObject{{"t", 1}});
        r.link.push("J", QJsonObject{{"status", 0}});
        r.link.push("zz", QJsonObject{});
        QCOMPARE(r.rec.names, (QStringList{"connecting", "connected", "match action", "whm", "handshake"}));
        QCOMPARE(r.rec.events[2].data.toObject().value("a"), QJsonValue(11));
    }

    void closeIsQuiet()
    {
        CData::userInfo = record(false, false, true);
        Rig r;
        r.sc.connect();
        r.link.answerHello(200);
        QVERIFY(r.sc.isConnected());
        r.sc.close();
        QVERIFY(!r.sc.isConnected());
        QCOMPARE(r.rec.names, (QStringList{"connecting", "connected"}));
    }

    void heartbeatTimeoutIsAClose()
    {
        CData::userInfo = record(false, false, true);
        Rig r;
        r.sc.connect();
        // The second argument sets the heartbeat. With 2, the 5000 ms of silence that follow are
        // long enough for the client to give the link up.
        r.link.answerHello(200, 2);
        Clock::advance(5000);
        QCOMPARE(r.rec.names, (QStringList{"connecting", "connected", "close"}));
    }

    void sends()
    {
        CData::userInfo = record(false, false, true);
        Rig r;
        r.sc.connect();
        r.link.answerHello(200);
        // Collecting and then clearing removes the messages of the connection itself, so the
        // indexes below count from the first event sent here.
        r.link.collect();
        r.link.sent.clear();
        QJsonValue replied;
        // A callback makes the message a request, whose reply is matched by id; the next call has
        // none and goes out as a notify.
        r.sc.sendPrivateEvent("left table", {{"id", "t1"}}, [&](const QJsonValue &v) { replied = v; });
        r.sc.sendPrivateEvent("table info", {{"lox", "t1"}});
        bool called = false;
        r.sc.sendPrivateEvent("no such event", {}, [&](const QJsonValue &) { called = true; });
        r.sc.sendFullRouteEvent("minigame.minigameHandler.taixiuGame", {{"type", 3}});
        r.link.collect();
        // Four calls but three messages: the unknown event name is dropped without being sent, and
        // its callback is not run.
        QCOMPARE(r.link.sent.size(), 3);
        QCOMPARE(r.link.sent[0].route, QString("H"));
        QCOMPARE(r.link.sent[0].type, PomeloMessage::Request);
        QCOMPARE(r.link.sent[1].route, QString("X"));
        QCOMPARE(r.link.sent[1].type, PomeloMessage::Notify);
        QCOMPARE(r.link.sent[2].route, QString("minigame.minigameHandler.taixiuGame"));
        r.link.reply(r.link.sent[0].id, {{"al", QJsonArray()}});
        QCOMPARE(replied.toObject().value("al"), QJsonValue(QJsonArray()));
        QVERIFY(!called);
    }

    void staleEntryReplyIgnored()
    {
        CData::userInfo = record(true, true, true);
        Rig r;
        r.sc.connect();
        r.link.answerHello(200);
        // The id has to be read before close(), since the late reply must carry the id of the
        // query from the closed attempt.
        const quint32 id = r.link.last(SocketClient::GATE_ROUTE).id;
        r.sc.close();
        r.link.transport->accept();
        r.link.reply(id, {{"code", 200}, {"host", "late.test"}});
        QCOMPARE(r.link.transport->connects, 1);
    }
};

// No test here needs a window, so a QCoreApplication is enough and the program runs without a
// display.
QTEST_GUILESS_MAIN(TestSocketClient)
#include "tst_socketclient.moc"
