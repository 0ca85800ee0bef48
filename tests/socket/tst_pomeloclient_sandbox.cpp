// The client against the sandbox's real Pomelo server: gate, entry query,
// connector, and a refused sign-in pushed back as "handshake".
#include "socket/PomeloClient.h"
#include "socket/PrivateEvent.h"

#include <QFile>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>

namespace {
constexpr int WaitMs = 10000;

// Yields an empty object when the variable is unset, the file cannot be opened or its JSON does
// not parse, so the one isEmpty() check in the test covers all three cases.
QJsonObject addresses()
{
    QFile f(qEnvironmentVariable("KELDORA_SANDBOX_FILE"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(f.readAll()).object();
}
} // namespace

class TestPomeloClientSandbox : public QObject
{
    Q_OBJECT
private slots:
    void gateThenConnector()
    {
        const QJsonObject addr = addresses();
        QVERIFY2(!addr.isEmpty(), "no sandbox address file");
        const QJsonObject gate = addr.value("gate").toObject();

        PomeloClient client;
        QList<QJsonObject> answers;
        // Both open() calls share this callback, so the size of answers tells the stages apart: 1
        // once the gate's handshake is answered, 2 once the connector's is.
        auto keep = [&](const QJsonObject &a) { answers << a; };
        client.open(gate.value("host").toString(), quint16(gate.value("port").toInt()), keep);
        QTRY_COMPARE_WITH_TIMEOUT(answers.size(), 1, WaitMs);
        QCOMPARE(answers[0].value("code").toInt(), 200);

        QJsonObject entry;
        // entry stays empty until the reply fills it, which makes emptiness the wait condition.
        client.request("gate.gateHandler.queryEntry", {}, [&](const QJsonValue &v) { entry = v.toObject(); });
        QTRY_VERIFY_WITH_TIMEOUT(!entry.isEmpty(), WaitMs);
        QCOMPARE(entry.value("code").toInt(), 200);
        client.close();

        // Created between the two links, so pushes[0] belongs to the connector link.
        QSignalSpy pushes(&client, &PomeloClient::pushed);
        client.open(entry.value("host").toString(), quint16(entry.value("port").toInt()), keep);
        QTRY_COMPARE_WITH_TIMEOUT(answers.size(), 2, WaitMs);
        QCOMPARE(answers[1].value("code").toInt(), 200);
        QVERIFY(client.heartbeatIntervalMs() > 0);

        client.request("connector.entryHandler.handshake",
                       {{"uid", "nobody"}, {"uname", "x"}, {"access_token", "wrong"}, {"extra", QJsonValue::Null},
                        {"deviceId", "dev-test"}},
                       [](const QJsonValue &) {});
        // The refusal is awaited as a push; the request's own callback ignores its value.
        // getMsgTypeFromChar turns a route code such as "J" into "handshake".
        QTRY_VERIFY_WITH_TIMEOUT(!pushes.isEmpty(), WaitMs);
        const QString route = pushes[0][0].toString();
        QCOMPARE(PrivateEvent::getMsgTypeFromChar(route), QString("handshake"));
        // toInt() gives 0 for a missing member, so an absent status fails here just as a zero one
        // does.
        QVERIFY(pushes[0][1].value<QJsonValue>().toObject().value("status").toInt() != 0);

        QSignalSpy closed(&client, &PomeloClient::closed);
        client.close();
        QVERIFY(!client.isConnected());
        QCOMPARE(closed.size(), 0);
    }
};

QTEST_GUILESS_MAIN(TestPomeloClientSandbox)
#include "tst_pomeloclient_sandbox.moc"
