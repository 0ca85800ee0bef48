/*
 * Drives PomeloClient through a fake transport and a manual clock, so that connecting, handshake,
 * heartbeat, requests and pushes run without a network or real waiting. A test opens the client,
 * lets the transport accept, feeds in server bytes, and then looks at what the client wrote, which
 * signals it sent and which callbacks ran. Time moves when a test calls Clock::advance, so a test
 * can stop one millisecond before a limit and then cross it. The written buffer is cleared between
 * steps, so that a comparison sees just the bytes of the step in hand.
 */
#include "FakeTransport.h"

#include "socket/Base128.h"
#include "socket/MessageCodec.h"
#include "socket/PomeloClient.h"
#include "socket/RouteDictionary.h"
#include "support/Clock.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>

namespace {
QByteArray pkg(int type, const QByteArray &body = {})
{
    return PomeloPackage::encode(quint8(type), body);
}

// Takes any text, so the tests can also send a handshake that is no valid JSON.
QByteArray handshake(const char *json)
{
    return pkg(PomeloPackage::Handshake, json);
}

// Encodes with an empty dictionary, so the route always goes as text and the client needs no
// dictionary to read it.
QByteArray push(const QString &route, const QByteArray &json)
{
    QByteArray msg;
    MessageCodec::encode(PomeloMessage::Push, 0, route, json, RouteDictionary(), msg);
    return pkg(PomeloPackage::Data, msg);
}

// Carries no route; the client finds the waiting request by the id alone.
QByteArray response(quint32 id, const QByteArray &json)
{
    QByteArray msg;
    MessageCodec::encode(PomeloMessage::Response, id, {}, json, RouteDictionary(), msg);
    return pkg(PomeloPackage::Data, msg);
}

const QByteArray kAck = QByteArray::fromHex("02000000");
const QByteArray kHeartbeat = QByteArray::fromHex("03000000");
// The heartbeat is given in seconds: 10 leads to an interval of 10000 ms and a time-out of 25000
// ms.
const char *kWithHeartbeat = R"({"code":200,"sys":{"heartbeat":10}})";

// A client on a fake transport, with the handshake answers it passed on. The transport must stay
// declared before the client, as members are built in that order and the client is given the
// pointer.
struct Rig
{
    FakeTransport *t = new FakeTransport;
    PomeloClient client{nullptr, t};
    QList<QJsonObject> answers;

    // Opens, comes up and takes the hello off the wire.
    void up(const char *answer = nullptr)
    {
        // The callback keeps a pointer to this Rig, so the Rig must stay in place as long as the
        // client may call it.
        client.open("game.test", 8110, [this](const QJsonObject &a) { answers << a; });
        t->accept();
        t->written.clear();
        // With an answer the handshake is finished and its ack is cleared as well; without one the
        // client is left waiting for it.
        if (answer) {
            t->feed(handshake(answer));
            t->written.clear();
        }
    }
};

// Each test runs on the manual clock.
class ManualClock
{
public:
    // Each test creates this before its Rig, so the client is built and destroyed on the manual
    // clock. A failed QCOMPARE returns early, and the destructor still puts the real clock back
    // for the next test.
    ManualClock() { Clock::setManual(true); }
    ~ManualClock() { Clock::setManual(false); }
};
} // namespace

class TestPomeloClient : public QObject
{
    Q_OBJECT
private slots:
    void helloOnConnect()
    {
        ManualClock clock;
        Rig r;
        r.client.open("game.test", 8110);
        QCOMPARE(r.t->connects, 1);
        QCOMPARE(r.t->host, QString("game.test"));
        QCOMPARE(r.t->port, quint16(8110));
        // The hello may go out only once the link is up, not when open is called.
        QVERIFY(r.t->written.isEmpty());
        r.t->accept();
        const auto sent = r.t->takePackages();
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0].first, int(PomeloPackage::Handshake));
        const QJsonObject hello = QJsonDocument::fromJson(sent[0].second).object();
        // The key must be there with the value null; a missing key would read as Undefined, which
        // is not equal.
        QCOMPARE(hello.value("user"), QJsonValue(QJsonValue::Null));
        const QJsonObject sys = hello.value("sys").toObject();
        // QJsonObject returns its keys sorted, so the list is in alphabetical order.
        QCOMPARE(sys.keys(), (QStringList{"pomelo_version", "type", "version"}));
        for (const QString &k : sys.keys())
            QVERIFY(!sys.value(k).toString().isEmpty());
    }

    void handshakeAnswers_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("ack");
        QTest::addColumn<int>("interval");
        QTest::addColumn<int>("timeout");
        QTest::newRow("with sys") << QByteArray(kWithHeartbeat) << true << 10000 << 25000;
        QTest::newRow("without sys") << QByteArray(R"({"code":200})") << true << 0 << 0;
        QTest::newRow("sys without heartbeat") << QByteArray(R"({"code":200,"sys":{}})") << true << 0 << 0;
        // A negative interval counts as none, so neither the replies nor the time-out start.
        QTest::newRow("negative heartbeat") << QByteArray(R"({"code":200,"sys":{"heartbeat":-3}})") << true << 0 << 0;
        QTest::newRow("code 500") << QByteArray(R"({"code":500,"sys":{"heartbeat":10}})") << false << 0 << 0;
        // The code must be a number; the text "200" is refused.
        QTest::newRow("code as text") << QByteArray(R"({"code":"200"})") << false << 0 << 0;
    }
    void handshakeAnswers()
    {
        QFETCH(QByteArray, answer);
        QFETCH(bool, ack);
        QFETCH(int, interval);
        QFETCH(int, timeout);
        ManualClock clock;
        Rig r;
        r.up();
        QSignalSpy accepted(&r.client, &PomeloClient::handshakeAccepted);
        r.t->feed(handshake(answer));
        QCOMPARE(r.t->written, ack ? kAck : QByteArray());
        QCOMPARE(accepted.size(), ack ? 1 : 0);
        // The callback gets the whole answer, refused or not; the ack and handshakeAccepted come
        // just with an accepted one.
        QCOMPARE(r.answers.size(), 1);
        QCOMPARE(r.answers[0], QJsonDocument::fromJson(answer).object());
        QCOMPARE(r.client.heartbeatIntervalMs(), interval);
        QCOMPARE(r.client.heartbeatTimeoutMs(), timeout);
        // No heartbeat time-out runs without an interval.
        Clock::advance(3600000);
        // One hour is far beyond the 25000 ms, so the row with a heartbeat loses its link. The
        // others keep it, even those whose handshake was refused.
        QCOMPARE(r.client.isConnected(), timeout == 0);
    }

    void junkHandshakeDropped()
    {
        ManualClock clock;
        Rig r;
        r.up();
        r.t->feed(handshake("not json"));
        // This is valid JSON but not an object, so it is dropped like the broken text: no callback
        // and no ack.
        r.t->feed(handshake("[1]"));
        QVERIFY(r.answers.isEmpty());
        QVERIFY(r.t->written.isEmpty());
    }

    // An answer without sys keeps the dictionary and descriptions of the last
    // one, but stops the heartbeat.
    void dictionaryAndDescriptions()
    {
        ManualClock clock;
        Rig r;
        r.up(R"({"code":200,"sys":{"heartbeat":5,"dict":{"R":5,"wh":9},"protos":{
            "client":{"R":{"a":{"option":"required","type":"sInt32","tag":1},"__tags":{"1":"a"},"__messages":{}}},
            "server":{"wh":{"t":{"option":"optional","type":"uInt32","tag":1},"__tags":{"1":"t"},"__messages":{}}}}}})");
        // R has both a dictionary code and a description: flag 03, code 0005, then tag 08 and 11
        // as zigzag 22, hex 16. That makes the length 5. X has neither and goes as text with a
        // JSON body.
        r.client.notify("R", {{"a", 11}});
        r.client.notify("X", {{"lox", QJsonValue::Null}});
        QCOMPARE(r.t->written.toHex(), (QByteArray::fromHex("0400000503000508" "16")
                                        + QByteArray::fromHex("0400000f020158") + R"({"lox":null})").toHex());
        QSignalSpy pushes(&r.client, &PomeloClient::pushed);
        // Flag 07 is a push with a dictionary route; code 9 stands for wh, and 08 03 is its member
        // t with the value 3.
        r.t->feed(pkg(PomeloPackage::Data, QByteArray::fromHex("070009" "0803")));
        QCOMPARE(pushes.size(), 1);
        QCOMPARE(pushes[0][0].toString(), QString("wh"));
        QCOMPARE(pushes[0][1].value<QJsonValue>(), QJsonValue(QJsonObject{{"t", 3}}));

        r.t->written.clear();
        r.t->feed(handshake(R"({"code":200})"));
        QCOMPARE(r.client.heartbeatIntervalMs(), 0);
        QCOMPARE(r.client.dictionary().code("R"), quint16(5));
        // Drops the ack of the second handshake, so that the next check sees the notification
        // alone.
        r.t->written.clear();
        r.client.notify("R", {{"a", 11}});
        QCOMPARE(r.t->written.toHex(), QByteArray("040000050300050816"));
    }

    void splitReads_data()
    {
        QTest::addColumn<QList<int>>("cuts");
        QTest::newRow("inside header") << QList<int>{2};
        QTest::newRow("after header") << QList<int>{4};
        QTest::newRow("inside body") << QList<int>{9};
        // More cuts than the 23 bytes of the package; the loop in splitReads stops by itself.
        QTest::newRow("byte by byte") << QList<int>(30, 1);
    }
    void splitReads()
    {
        QFETCH(QList<int>, cuts);
        ManualClock clock;
        Rig r;
        r.up(R"({"code":200})");
        QSignalSpy pushes(&r.client, &PomeloClient::pushed);
        const QByteArray bytes = push("R", R"({"a":11,"ida":4})");
        qsizetype pos = 0;
        for (int c : cuts) {
            // Holds back at least one byte for the last feed. That makes it right to expect no
            // push inside the loop: the package cannot be complete yet.
            if (pos + c >= bytes.size())
                break;
            r.t->feed(QByteArrayView(bytes).sliced(pos, c));
            pos += c;
            QCOMPARE(pushes.size(), 0);
        }
        r.t->feed(QByteArrayView(bytes).sliced(pos));
        QCOMPARE(pushes.size(), 1);
        QCOMPARE(pushes[0][0].toString(), QString("R"));
        QCOMPARE(pushes[0][1].value<QJsonValue>().toObject().value("ida").toInt(), 4);
    }

    // Both packages of one read are handled in that read; the heartbeat is
    // answered one interval later, and only once per interval.
    void dataAndHeartbeatInOneRead()
    {
        ManualClock clock;
        Rig r;
        r.up(kWithHeartbeat);
        QSignalSpy pushes(&r.client, &PomeloClient::pushed);
        r.t->feed(push("R", R"({"a":12})") + kHeartbeat);
        QCOMPARE(pushes.size(), 1);
        // A second heartbeat while a reply is already waiting must not lead to a second reply.
        r.t->feed(kHeartbeat);
        Clock::advance(9999);
        QVERIFY(r.t->written.isEmpty());
        Clock::advance(1);
        QCOMPARE(r.t->written, kHeartbeat);
        // No more heartbeats came in, so there is nothing to answer. The link also runs into its
        // time-out here, 25000 ms after the last package, and that writes nothing either.
        Clock::advance(20000);
        QCOMPARE(r.t->written, kHeartbeat);
    }

    void heartbeatTimeout()
    {
        ManualClock clock;
        Rig r;
        r.up(kWithHeartbeat);
        QSignalSpy closed(&r.client, &PomeloClient::closed);
        Clock::advance(20000);
        r.t->feed(kHeartbeat); // any package sets the time-out back
        // The count began again at the heartbeat, so this ends 1 ms short of 25000, though 44999
        // ms have passed since the handshake.
        Clock::advance(24999);
        QVERIFY(r.client.isConnected());
        QCOMPARE(closed.size(), 0);
        Clock::advance(1);
        QVERIFY(!r.client.isConnected());
        QCOMPARE(closed.size(), 1);
        Clock::advance(100000);
        // The loss of the link is reported once, however long the clock runs on.
        QCOMPARE(closed.size(), 1);
        // The one heartbeat went out an interval after it came.
        QCOMPARE(r.t->written, kHeartbeat);
    }

    void heartbeatIgnoredWithoutInterval()
    {
        ManualClock clock;
        Rig r;
        r.up(R"({"code":200})");
        // Without an interval there is no delay after which to reply, so the heartbeat gets no
        // answer.
        r.t->feed(kHeartbeat);
        Clock::advance(600000);
        QVERIFY(r.t->written.isEmpty());
        QVERIFY(r.client.isConnected());
    }

    void requestAndResponse()
    {
        ManualClock clock;
        Rig r;
        r.up(R"({"code":200})");
        QList<QJsonValue> replies;
        r.client.request("q", {{"mid", "m1"}}, [&](const QJsonValue &v) { replies << v; });
        r.client.request("q", {}, [&](const QJsonValue &v) { replies << v; });
        const auto sent = r.t->takePackages();
        QCOMPARE(sent.size(), 2);
        // Ids start at 1: flag 00, id 01, route length 01 and q as 71, followed by the JSON body.
        QCOMPARE(sent[0].second.toHex(), (QByteArray::fromHex("000101" "71") + R"({"mid":"m1"})").toHex());
        QCOMPARE(sent[1].second.left(4).toHex(), QByteArray("00020171"));
        QCOMPARE(r.client.pendingCount(), 2);

        // The answers come in reverse order with an unknown id between them. Each must find its
        // callback by id, and id 99 must not stop the reading of the one behind it.
        r.t->feed(response(2, R"({"err":0})") + response(99, "{}") + response(1, "[1,2]"));
        QCOMPARE(replies.size(), 2);
        QCOMPARE(replies[0], QJsonValue(QJsonObject{{"err", 0}}));
        QCOMPARE(replies[1], QJsonValue(QJsonArray{1, 2}));
        QCOMPARE(r.client.pendingCount(), 0);
        // A second answer to the same id finds nothing pending.
        r.t->feed(response(1, "{}"));
        QCOMPARE(replies.size(), 2);
    }

    void emptyRouteSendsNothing()
    {
        ManualClock clock;
        Rig r;
        r.up(R"({"code":200})");
        bool called = false;
        r.client.request("", {}, [&](const QJsonValue &) { called = true; });
        r.client.notify("");
        QVERIFY(r.t->written.isEmpty());
        // The callback is not kept either, or it would wait for an answer to a request that was
        // never sent.
        QCOMPARE(r.client.pendingCount(), 0);
        // Id 1 is what the first request would have had, so a callback kept by mistake would run
        // here.
        r.t->feed(response(1, "{}"));
        QVERIFY(!called);
    }

    // Ids go on across connections; an answer left on the old link never
    // comes, and a request sent while down stays pending without a send.
    void idsGoOnAcrossReconnects()
    {
        ManualClock clock;
        Rig r;
        r.up(R"({"code":200})");
        int called = 0;
        r.client.request("q", {}, [&](const QJsonValue &) { ++called; });
        r.t->written.clear();
        r.client.close();
        r.client.request("q", {}, [&](const QJsonValue &) { ++called; });
        QVERIFY(r.t->written.isEmpty());
        r.up(R"({"code":200})");
        r.client.request("q", {}, [&](const QJsonValue &) { ++called; });
        const auto sent = r.t->takePackages();
        QCOMPARE(sent.size(), 1);
        // The request made while the link was down used up id 2 without being sent, so this one
        // has id 3.
        QCOMPARE(sent[0].second.left(2).toHex(), QByteArray("0003"));
        QCOMPARE(r.client.pendingCount(), 3);
        QCOMPARE(called, 0);
    }

    // Ids stay within 31 bits: after 2^31 - 1 the count starts at 1 again,
    // passing over ids whose answer is still awaited.
    void idsWrapAndSkipPendingOnes()
    {
        ManualClock clock;
        Rig r;
        r.up(R"({"code":200})");
        auto idOf = [](const QByteArray &message) {
            // The id follows the one flag byte. The pointer has already moved past it, so adding
            // size - 1 below gives the end of the message. This works for requests, which always
            // have an id.
            const auto *p = reinterpret_cast<const uchar *>(message.constData()) + 1;
            quint64 id = 0;
            Base128::read(p, p + message.size() - 1, id);
            return id;
        };
        QList<int> answered;
        // The tag records which request was answered, so the list shows both the order and the
        // match.
        auto ask = [&](int tag) {
            r.client.request("q", {}, [&answered, tag](const QJsonValue &) { answered << tag; });
        };
        ask(1); // id 1
        ask(2); // id 2
        // The next id is then 0x7FFFFFFF, the last one allowed.
        r.client.startIdsAfter(0x7FFFFFFE);
        r.t->written.clear();
        ask(3);
        ask(4);
        const auto sent = r.t->takePackages();
        QCOMPARE(sent.size(), 2);
        QCOMPARE(idOf(sent[0].second), quint64(0x7FFFFFFF));
        // After the wrap 1 and 2 are still waiting, so the fourth request gets 3. Using 1 again
        // would mix up two answers.
        QCOMPARE(idOf(sent[1].second), quint64(3));
        // Each answer reaches its own request.
        r.t->feed(response(1, "{}"));
        r.t->feed(response(3, "{}"));
        r.t->feed(response(0x7FFFFFFF, "{}"));
        QCOMPARE(answered, (QList<int>{1, 4, 3}));
        // The second request was never answered and is still pending.
        QCOMPARE(r.client.pendingCount(), 1);
    }

    void linkReports()
    {
        ManualClock clock;
        Rig r;
        QSignalSpy closed(&r.client, &PomeloClient::closed);
        QSignalSpy io(&r.client, &PomeloClient::ioError);
        QSignalSpy security(&r.client, &PomeloClient::securityError);
        r.up(kWithHeartbeat);
        r.client.close();
        // A close that the program itself asked for is not reported; the signal is for links lost
        // in another way.
        QCOMPARE(closed.size(), 0);
        QVERIFY(!r.client.isConnected());
        Clock::advance(100000); // no time-out runs after a close
        QCOMPARE(closed.size(), 0);

        r.up();
        r.t->peerClose();
        QCOMPARE(closed.size(), 1);
        r.up();
        r.t->fail(PomeloTransport::Failure::Io);
        QCOMPARE(io.size(), 1);
        r.up();
        r.t->fail(PomeloTransport::Failure::Security);
        QCOMPARE(security.size(), 1);
        // A failure sends just its own signal and does not count as closed as well, so a listener
        // hears of each loss once.
        QCOMPARE(closed.size(), 1);
    }

    void connectTimeout()
    {
        ManualClock clock;
        Rig r;
        QSignalSpy io(&r.client, &PomeloClient::ioError);
        r.client.open("game.test", 8110);
        Clock::advance(7999);
        QCOMPARE(io.size(), 0);
        // The limit for connecting is 8000 ms, and it is reached exactly here.
        Clock::advance(1);
        QCOMPARE(io.size(), 1);
        QCOMPARE(r.t->closes, 2); // once by open, once by the time-out

        r.client.open("game.test", 8110);
        r.t->accept();
        // Once the link is up the count-down has ended, even though no handshake answer ever came.
        Clock::advance(20000);
        QCOMPARE(io.size(), 1);
        // A second open starts a fresh count-down.
        r.client.open("game.test", 8110);
        Clock::advance(8000);
        QCOMPARE(io.size(), 2);
    }

    void kickReported()
    {
        ManualClock clock;
        Rig r;
        r.up(R"({"code":200})");
        QSignalSpy kicked(&r.client, &PomeloClient::kicked);
        // The kick is reported but the client leaves the link open. The ack behind it, which a
        // server has no reason to send, is passed over.
        r.t->feed(pkg(PomeloPackage::Kick, R"({"reason":"kick"})") + kAck);
        QCOMPARE(kicked.size(), 1);
        QVERIFY(r.client.isConnected());
    }

    // Bad packages are dropped one by one; the good push behind them arrives.
    void badInputKeepsReading_data()
    {
        QTest::addColumn<QByteArray>("junk");
        QTest::newRow("unknown package type") << pkg(9, "abc");
        QTest::newRow("empty data") << pkg(PomeloPackage::Data);
        // 0e shifted right by one is 7, which is no message type.
        QTest::newRow("bad flag") << pkg(PomeloPackage::Data, QByteArray::fromHex("0e"));
        QTest::newRow("dictionary number without entry") << pkg(PomeloPackage::Data, QByteArray::fromHex("070042") + "{}");
        QTest::newRow("JSON that does not parse") << push("R", "{\"a\":");
        // Announces a route of 255 bytes with just one byte there.
        QTest::newRow("route past end") << pkg(PomeloPackage::Data, QByteArray::fromHex("06ff41"));
        // Well formed, with id 1 and route R, but a server does not send requests to the client.
        QTest::newRow("request from server") << pkg(PomeloPackage::Data, QByteArray::fromHex("000101") + "R{}");
        QTest::newRow("response unknown id") << response(77, "{}");
        QTest::newRow("id of six bytes") << pkg(PomeloPackage::Data, QByteArray::fromHex("04ffffffffff01") + "{}");
    }
    void badInputKeepsReading()
    {
        QFETCH(QByteArray, junk);
        ManualClock clock;
        Rig r;
        r.up(R"({"code":200})");
        QSignalSpy pushes(&r.client, &PomeloClient::pushed);
        // Both go in one read, so dropping the first must use up exactly its own bytes and nothing
        // of the push.
        r.t->feed(junk + push("R", R"({"a":1})"));
        QCOMPARE(pushes.size(), 1);
        QCOMPARE(pushes[0][1].value<QJsonValue>(), QJsonValue(QJsonObject{{"a", 1}}));
    }

    // A listener that opens a new connection ends the handling of the old
    // read: nothing more of the old link is reported.
    void reopenFromListener()
    {
        ManualClock clock;
        Rig r;
        r.up(R"({"code":200})");
        QStringList routes;
        // The client is also the context object, so the connection to the lambda ends with it.
        connect(&r.client, &PomeloClient::pushed, &r.client, [&](const QString &route, const QJsonValue &) {
            routes << route;
            // Called from inside the handling of a read that still holds the second push. The new
            // link must not get what was left of the old one.
            r.client.open("other.test", 8110);
        });
        r.t->feed(push("A", "{}") + push("B", "{}"));
        // B was complete in the same read as A, so seeing it here would mean that the old read
        // went on.
        QCOMPARE(routes, QStringList{"A"});
        QCOMPARE(r.t->host, QString("other.test"));
    }
};

// The client runs under a QCoreApplication; no window system is needed.
QTEST_GUILESS_MAIN(TestPomeloClient)
#include "tst_pomeloclient.moc"
