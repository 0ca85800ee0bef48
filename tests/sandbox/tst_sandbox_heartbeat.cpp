// The app's Pomelo client on a sandbox of its own whose connectors beat every
// second, as a stock pomelo server does: each of the client's beats answered
// at once. The link stays up through a minute without anything else on it.

#include "socket/PackageReader.h"
#include "socket/PomeloClient.h"
#include "socket/TcpTransport.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {
constexpr int WaitMs = 10000;
constexpr int HeartbeatSeconds = 1;
constexpr int IdleMs = 60000;

// TCP with the heartbeats of both directions counted on the way.
class CountingTransport : public PomeloTransport
{
public:
    int received = 0;
    int sent = 0;
    // Time from a beat of ours to the server's next one, per beat.
    QList<qint64> answerMs;

    explicit CountingTransport(QObject *parent = nullptr) : PomeloTransport(parent)
    {
        connect(&m_tcp, &PomeloTransport::connected, this, &PomeloTransport::connected);
        connect(&m_tcp, &PomeloTransport::closed, this, &PomeloTransport::closed);
        connect(&m_tcp, &PomeloTransport::failed, this, &PomeloTransport::failed);
        connect(&m_tcp, &PomeloTransport::received, this, [this](QByteArrayView bytes) {
            m_reader.append(bytes);
            PomeloPackage p;
            while (m_reader.next(p) == PackageReader::Status::Package) {
                if (p.type != PomeloPackage::Heartbeat)
                    continue;
                ++received;
                if (m_ownBeat.isValid()) {
                    answerMs << m_ownBeat.elapsed();
                    m_ownBeat.invalidate();
                }
            }
            emit PomeloTransport::received(bytes);
        });
    }

    void connectToHost(const QString &host, quint16 port) override
    {
        m_reader.reset();
        m_tcp.connectToHost(host, port);
    }
    bool isConnected() const override { return m_tcp.isConnected(); }
    void write(QByteArrayView bytes) override
    {
        if (bytes == PomeloPackage::encode(PomeloPackage::Heartbeat)) {
            ++sent;
            m_ownBeat.start();
        }
        m_tcp.write(bytes);
    }
    void close() override { m_tcp.close(); }

private:
    TcpTransport m_tcp;
    PackageReader m_reader;
    QElapsedTimer m_ownBeat;
};

QJsonObject readJson(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(f.readAll()).object() : QJsonObject();
}
} // namespace

class TestSandboxHeartbeat : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    QString sandboxDir = qEnvironmentVariable("KELDORA_SOURCE_DIR") + "/sandbox";
    QString addrFile;
    QJsonObject addr;

    bool run(const QString &script, const QStringList &args)
    {
        QProcess p;
        p.start(sandboxDir + "/" + script, args);
        return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }

private slots:
    void initTestCase()
    {
        addrFile = dir.filePath("sandbox.json");
        QVERIFY(run("start.sh", {"--daemon", "--addr-file", addrFile, "--heartbeat", QString::number(HeartbeatSeconds)}));
        addr = readJson(addrFile);
        QVERIFY(addr["connectors"].isArray());
    }
    void cleanupTestCase() { QVERIFY(run("stop.sh", {"--addr-file", addrFile})); }

    void idleLinkStaysUp()
    {
        auto *transport = new CountingTransport;
        PomeloClient client(nullptr, transport);
        QSignalSpy closed(&client, &PomeloClient::closed);
        QList<QJsonObject> answers;
        const QJsonObject connector = addr["connectors"].toArray().first().toObject();
        client.open(connector["host"].toString(), quint16(connector["port"].toInt()),
                    [&answers](const QJsonObject &a) { answers << a; });
        QVERIFY(QTest::qWaitFor([&] { return !answers.isEmpty(); }, WaitMs));
        QCOMPARE(answers.first()["code"].toInt(), 200);
        QCOMPARE(client.heartbeatIntervalMs(), HeartbeatSeconds * 1000);

        QTest::qWait(IdleMs);
        QVERIFY(client.isConnected());
        QCOMPARE(closed.size(), 0);
        // A beat a second each way, never faster: the server answers each of
        // ours at once, and ours go out an interval after its.
        const int beats = IdleMs / (HeartbeatSeconds * 1000);
        QVERIFY2(transport->received >= beats * 3 / 4 && transport->received <= beats + 2,
                 qPrintable(QString("%1 beats from the server").arg(transport->received)));
        QVERIFY(transport->sent >= beats * 3 / 4 && transport->sent <= beats + 1);
        std::sort(transport->answerMs.begin(), transport->answerMs.end());
        const qint64 median = transport->answerMs.value(transport->answerMs.size() / 2, -1);
        QVERIFY2(median >= 0 && median < 250, qPrintable(QString("median answer %1 ms").arg(median)));

        // And it still carries the sign-in, whose verdict comes back as a push.
        QSignalSpy pushes(&client, &PomeloClient::pushed);
        client.request("connector.entryHandler.handshake",
                       {{"uid", "nobody"}, {"uname", "x"}, {"access_token", "wrong"}, {"extra", QJsonValue::Null},
                        {"deviceId", "tst-heartbeat"}},
                       [](const QJsonValue &) {});
        QVERIFY(pushes.wait(WaitMs));
    }
};

QTEST_GUILESS_MAIN(TestSandboxHeartbeat)
#include "tst_sandbox_heartbeat.moc"
