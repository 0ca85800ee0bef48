/*
 * Runs the client over real TCP sockets against a small loopback server in the same process and
 * thread. Server accepts connections and gives each a Peer, which cuts the incoming bytes into
 * packages and records them in order; the tests wait on those counts, then answer with bytes built
 * by pkg() and data(). Nothing moves unless the event loop runs, so what crosses the link is
 * awaited with the QTRY macros, while plain comparisons check what must already hold at that
 * point.
 */
#include "socket/MessageCodec.h"
#include "socket/PackageReader.h"
#include "socket/PomeloClient.h"
#include "socket/RouteDictionary.h"
#include "support/Clock.h"

#include <QJsonDocument>
#include <QPointer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

namespace {
constexpr int WaitMs = 5000;

// One accepted connection of the loopback server, with its packages.
struct Peer
{
    // A QPointer, because the socket belongs to the QTcpServer and not to Peer; it turns null if
    // the socket is deleted first, which pump() checks for.
    QPointer<QTcpSocket> socket;
    PackageReader reader;
    QList<QPair<int, QByteArray>> packages;

    void pump()
    {
        if (!socket)
            return;
        // One read may hold part of a package or several packages. The reader keeps the unfinished
        // rest for the next call, and the loop takes out each package that is complete.
        reader.append(socket->readAll());
        PomeloPackage p;
        while (reader.next(p) == PackageReader::Status::Package)
            packages.append({p.type, p.body.toByteArray()});
    }
    void send(const QByteArray &bytes)
    {
        socket->write(bytes);
        // Starts writing now instead of waiting for the event loop.
        socket->flush();
    }
};

class Server : public QObject
{
public:
    QTcpServer server;
    QList<Peer *> peers;

    Server()
    {
        // With no port given the system picks a free one, which port() then reports.
        server.listen(QHostAddress::LocalHost);
        connect(&server, &QTcpServer::newConnection, this, [this] {
            // One signal may stand for several waiting connections, so the queue is drained until
            // it returns null.
            while (QTcpSocket *s = server.nextPendingConnection()) {
                auto *peer = new Peer{s, {}, {}};
                connect(s, &QTcpSocket::readyRead, this, [peer] { peer->pump(); });
                peers << peer;
            }
        });
    }
    ~Server() override { qDeleteAll(peers); }
    quint16 port() const { return server.serverPort(); }
};

QByteArray pkg(int type, const QByteArray &body = {})
{
    return PomeloPackage::encode(quint8(type), body);
}

// Wraps an encoded message in a Data package. The dictionary is empty, so there is no number to
// put in place of the route.
QByteArray data(PomeloMessage::Type type, quint32 id, const QString &route, const QByteArray &json)
{
    QByteArray msg;
    MessageCodec::encode(type, id, route, json, RouteDictionary(), msg);
    return pkg(PomeloPackage::Data, msg);
}
} // namespace

class TestPomeloClientTcp : public QObject
{
    Q_OBJECT
private slots:
    void endToEnd()
    {
        Server s;
        PomeloClient client;
        QList<QJsonObject> answers;
        client.open("127.0.0.1", s.port(), [&](const QJsonObject &a) { answers << a; });
        // The client speaks first: its handshake package arrives without the server having sent
        // anything.
        QTRY_VERIFY_WITH_TIMEOUT(s.peers.size() == 1 && s.peers[0]->packages.size() == 1, WaitMs);
        Peer *peer = s.peers[0];
        QCOMPARE(peer->packages[0].first, int(PomeloPackage::Handshake));
        QVERIFY(client.isConnected());

        peer->send(pkg(PomeloPackage::Handshake, R"({"code":200,"sys":{"heartbeat":30,"dict":{"R":3}}})"));
        QTRY_VERIFY_WITH_TIMEOUT(peer->packages.size() == 2, WaitMs);
        QCOMPARE(peer->packages[1].first, int(PomeloPackage::HandshakeAck));
        // No wait is needed: the acknowledgement has already reached the server, and by then the
        // callback must have run, exactly once.
        QCOMPARE(answers.size(), 1);

        QJsonValue reply;
        client.request("connector.entryHandler.handshake", {{"uid", "u1"}}, [&](const QJsonValue &v) { reply = v; });
        QTRY_VERIFY_WITH_TIMEOUT(peer->packages.size() == 3, WaitMs);
        PomeloMessage m;
        // Decoding the request also yields m.id, which the response below must carry to find its
        // callback.
        QCOMPARE(MessageCodec::decode(peer->packages[2].second, RouteDictionary(), m), MessageCodec::Error::None);
        QCOMPARE(m.type, PomeloMessage::Request);
        QCOMPARE(m.route, QString("connector.entryHandler.handshake"));

        QSignalSpy pushes(&client, &PomeloClient::pushed);
        // The answer and a push on the dictionary route, in pieces.
        const QByteArray bytes = data(PomeloMessage::Response, m.id, {}, R"({"code":200})")
                                 + pkg(PomeloPackage::Data, QByteArray::fromHex("070003") + R"({"a":11})")
                                 + pkg(PomeloPackage::Heartbeat);
        // Three bytes are fewer than the four of a package header, so even the first piece ends
        // inside a header and the client has to join pieces before it can read a length.
        for (qsizetype i = 0; i < bytes.size(); i += 3)
            peer->send(bytes.mid(i, 3));
        QTRY_VERIFY_WITH_TIMEOUT(pushes.size() == 1, WaitMs);
        // The response precedes the push in the stream, so once the push is counted the reply must
        // be there too. The push carries the number 3, which the dictionary from the handshake
        // answer turns back into "R".
        QCOMPARE(reply, QJsonValue(QJsonObject{{"code", 200}}));
        QCOMPARE(pushes[0][0].toString(), QString("R"));

        // A close by the client is not reported; the server sees it.
        QSignalSpy closed(&client, &PomeloClient::closed);
        client.close();
        QVERIFY(!client.isConnected());
        QTRY_VERIFY_WITH_TIMEOUT(peer->socket->state() == QAbstractSocket::UnconnectedState, WaitMs);
        // Checked after the wait above has run the event loop, so a signal emitted late would be
        // counted as well.
        QCOMPARE(closed.size(), 0);
    }

    void peerCloseIsReported()
    {
        Server s;
        PomeloClient client;
        QSignalSpy closed(&client, &PomeloClient::closed);
        QSignalSpy io(&client, &PomeloClient::ioError);
        client.open("127.0.0.1", s.port());
        QTRY_VERIFY_WITH_TIMEOUT(s.peers.size() == 1 && !s.peers[0]->packages.isEmpty(), WaitMs);
        // A kick followed by the disconnect must add up to a single closed signal. Qt reports a
        // remote close as a socket error, and the ioError count of 0 shows that it is not passed
        // on as one.
        s.peers[0]->send(pkg(PomeloPackage::Kick, "{}"));
        s.peers[0]->socket->disconnectFromHost();
        QTRY_COMPARE_WITH_TIMEOUT(closed.size(), 1, WaitMs);
        QCOMPARE(io.size(), 0);
        QVERIFY(!client.isConnected());
    }

    void refusedIsAnIoError()
    {
        quint16 port = 0;
        {
            // The probe finds a free port and gives it up at the end of this scope, so the
            // connection attempt meets a port with no listener.
            QTcpServer probe;
            probe.listen(QHostAddress::LocalHost);
            port = probe.serverPort();
        }
        PomeloClient client;
        QSignalSpy io(&client, &PomeloClient::ioError);
        QSignalSpy closed(&client, &PomeloClient::closed);
        client.open("127.0.0.1", port);
        QTRY_COMPARE_WITH_TIMEOUT(io.size(), 1, WaitMs);
        QCOMPARE(closed.size(), 0);
    }

    // A second open leaves the first connection quietly: its close and its
    // late data are never reported, and the server sees it closed.
    void reopenAbandonsQuietly()
    {
        Server s;
        PomeloClient client;
        QSignalSpy closed(&client, &PomeloClient::closed);
        QSignalSpy pushes(&client, &PomeloClient::pushed);
        client.open("127.0.0.1", s.port());
        QTRY_VERIFY_WITH_TIMEOUT(s.peers.size() == 1 && !s.peers[0]->packages.isEmpty(), WaitMs);
        client.open("127.0.0.1", s.port());
        QTRY_VERIFY_WITH_TIMEOUT(s.peers.size() == 2 && !s.peers[1]->packages.isEmpty(), WaitMs);
        Peer *old = s.peers[0];
        QTRY_VERIFY_WITH_TIMEOUT(old->socket->state() == QAbstractSocket::UnconnectedState, WaitMs);
        // Sent on the second link before its handshake is answered; the client still reports the
        // push. Waiting for it also gives a stray closed signal from the first link time to show
        // up.
        s.peers[1]->send(data(PomeloMessage::Push, 0, "B", "{}"));
        QTRY_COMPARE_WITH_TIMEOUT(pushes.size(), 1, WaitMs);
        QCOMPARE(pushes[0][0].toString(), QString("B"));
        QCOMPARE(closed.size(), 0);
        QVERIFY(client.isConnected());
    }

    // Heartbeat time-out on a real link: reported as a close.
    void heartbeatTimeoutCloses()
    {
        // Switched before the client opens its link, so that time moves only through advance().
        Clock::setManual(true);
        Server s;
        PomeloClient client;
        QSignalSpy closed(&client, &PomeloClient::closed);
        client.open("127.0.0.1", s.port());
        QTRY_VERIFY_WITH_TIMEOUT(s.peers.size() == 1 && !s.peers[0]->packages.isEmpty(), WaitMs);
        s.peers[0]->send(pkg(PomeloPackage::Handshake, R"({"code":200,"sys":{"heartbeat":10}})"));
        // The second package is the acknowledgement, so the 10-second heartbeat has been taken in
        // before the clock moves.
        QTRY_VERIFY_WITH_TIMEOUT(s.peers[0]->packages.size() == 2, WaitMs);
        Clock::advance(25000);
        // 25 seconds of silence exceed two 10-second intervals. The count is read without waiting,
        // so the time-out has to fire inside advance().
        QCOMPARE(closed.size(), 1);
        QVERIFY(!client.isConnected());
        QTRY_VERIFY_WITH_TIMEOUT(s.peers[0]->socket->state() == QAbstractSocket::UnconnectedState, WaitMs);
        Clock::setManual(false);
    }
};

QTEST_GUILESS_MAIN(TestPomeloClientTcp)
#include "tst_pomeloclient_tcp.moc"
