// The sandbox as the app meets it, through our own Pomelo client: the gate,
// the connector's handshake verdict, and the control interface that later
// tests drive.

#include "SandboxLink.h"

#include "socket/PomeloClient.h"

#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>
#include <memory>

namespace {
// Upper limit in milliseconds for an HTTP answer; a quicker one ends the wait at once.
constexpr int WaitMs = 10000;

// The result of one HTTP request. If none arrives in time, status stays 0 and json stays empty, so
// a comparison with 200 fails cleanly.
struct HttpAnswer
{
    int status = 0;
    QJsonObject json;
};

using Link = SandboxLink;
} // namespace

// The tests share one running sandbox, whose addresses initTestCase reads into m_addr. Each socket
// test opens a link of its own, and those that need an account sign in over HTTP first and hand
// the record to a connector.
class TestSandbox : public QObject
{
    Q_OBJECT
  private:
    QJsonObject m_addr;
    QNetworkAccessManager m_net;

    // Makes an asynchronous request look synchronous: the spy's wait runs an event loop until the
    // reply finishes or WaitMs has passed.
    HttpAnswer http(const QByteArray &verb, const QString &url, const QByteArray &body = {},
                    const QByteArray &type = "application/json")
    {
        QNetworkRequest req{QUrl(url)};
        req.setHeader(QNetworkRequest::ContentTypeHeader, type);
        std::unique_ptr<QNetworkReply> reply(m_net.sendCustomRequest(req, verb, body));
        QSignalSpy finished(reply.get(), &QNetworkReply::finished);
        // A reply that has already finished sends no second signal, so waiting for it would use up
        // the full WaitMs and then fail.
        if (!reply->isFinished() && !finished.wait(WaitMs))
            return {};
        HttpAnswer a;
        // Without an HTTP response, as after a refused connection, the attribute is invalid and
        // toInt gives 0.
        a.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // A body that is no JSON object becomes an empty object, so callers read defaults from it.
        a.json = QJsonDocument::fromJson(reply->readAll()).object();
        return a;
    }

    // The default body is an empty object, so a GET carries "{}" as well.
    HttpAnswer control(const QByteArray &verb, const QString &path, const QJsonObject &body = {})
    {
        return http(verb, m_addr["control"].toObject()["url"].toString() + path,
                    QJsonDocument(body).toJson(QJsonDocument::Compact));
    }

    QJsonObject signIn(const QString &user, const QString &password)
    {
        QUrlQuery form;
        form.addQueryItem("uname", user);
        form.addQueryItem("pwd", password);
        form.addQueryItem("deviceId", "tst-sandbox");
        // The sign-in takes a form instead of JSON, hence the explicit content type. After a
        // failed request the returned record is empty and its "status" reads as false.
        return http("POST", m_addr["web"].toObject()["url"].toString() + "/game/signin",
                    form.toString(QUrl::FullyEncoded).toUtf8(), "application/x-www-form-urlencoded")
            .json;
    }

    // Renames the fields of a sign-in record for the handshake: "_id" becomes "uid" and "username"
    // becomes "uname". The device id is the one signIn sends.
    QJsonObject handshakeBody(const QJsonObject &record)
    {
        return {{"uid", record["_id"]},
                {"uname", record["username"]},
                {"access_token", record["access_token"]},
                {"extra", QJsonValue::Null},
                {"deviceId", "tst-sandbox"}};
    }

      // The regions list the app embeds; the sandbox serves the same ids.
    static QString firstRoomId()
    {
        QFile file(qEnvironmentVariable("KELDORA_SOURCE_DIR") + "/assets/data/regions.json");
        if (!file.open(QIODevice::ReadOnly))
            return {};
        const QJsonObject doc = QJsonDocument::fromJson(file.readAll()).object();
        // A missing level yields an undefined value that can be indexed further, so a changed
        // layout ends as an empty id, which initTestCase reports.
        return doc["regions"][0]["locations"][0]["rooms"][0]["id"].toString();
    }

private slots:
    void initTestCase()
    {
        QFile file(qEnvironmentVariable("KELDORA_SANDBOX_FILE"));
        QVERIFY2(file.open(QIODevice::ReadOnly), "the sandbox fixture wrote no address file");
        m_addr = QJsonDocument::fromJson(file.readAll()).object();
        QVERIFY(m_addr["control"].isObject());
        // The reset happens once, not between tests. A test that counts log entries therefore
        // needs an account that no other test uses, as player2 is below.
        QCOMPARE(control("POST", "/control/reset").status, 200);
        QVERIFY(!firstRoomId().isEmpty());
    }

    void gateNamesARunningConnector()
    {
        Link gate;
        QVERIFY(gate.open(m_addr["gate"].toObject()));
        QVERIFY(gate.client->heartbeatIntervalMs() > 0);
        const QJsonObject entry = gate.request("gate.gateHandler.queryEntry", {}).toObject();
        QCOMPARE(entry["code"].toInt(), 200);
        // The gate may name any connector of the address file, but host and port have to match
        // within the same entry.
        bool known = false;
        for (const QJsonValue c : m_addr["connectors"].toArray())
            known = known || (c.toObject()["port"].toInt() == entry["port"].toInt() &&
                              c.toObject()["host"] == entry["host"]);
        QVERIFY2(known, QJsonDocument(entry).toJson());
    }

    void connectorAcceptsAnIssuedRecord()
    {
        const QJsonObject record = signIn("tester", "123456");
        QCOMPARE(record["status"].toBool(), true);
        QCOMPARE(record["gate"].toObject()["clientPort"].toInt(), m_addr["gate"].toObject()["port"].toInt());

        Link link;
        QVERIFY(link.open(m_addr["connectors"].toArray()[0].toObject()));
        link.client->request("connector.entryHandler.handshake", handshakeBody(record));
        // The verdict comes as a push on route "J", not as the reply to the request.
        const QJsonObject verdict = link.push("J").toObject();
        // Zero means accepted, so a missing status must not read as zero; the default of -1 makes
        // it fail.
        QCOMPARE(verdict["status"].toInt(-1), 0);
        QCOMPARE(verdict["uid"], record["_id"]);
        QVERIFY(verdict.contains("cc") && verdict.contains("onlinetime_reward"));
    }

    void connectorRefusesABadRecord_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QJsonValue>("value");
        QTest::newRow("wrong token") << "access_token" << QJsonValue("not-the-token");
        QTest::newRow("no token") << "access_token" << QJsonValue(QJsonValue::Null);
        QTest::newRow("unknown account") << "uid" << QJsonValue("000000000000000000000000");
    }

    void connectorRefusesABadRecord()
    {
        QFETCH(QString, field);
        QFETCH(QJsonValue, value);
        // Begins with a record the connector would accept and replaces one field, so a refusal can
        // be put down to that field.
        QJsonObject body = handshakeBody(signIn("tester", "123456"));
        body[field] = value;

        Link link;
        QVERIFY(link.open(m_addr["connectors"].toArray()[0].toObject()));
        link.client->request("connector.entryHandler.handshake", body);
        const QJsonValue verdict = link.push("J");
        QVERIFY(verdict.isObject());
        // Here the default is 0, the accepting value: a verdict without a status fails, and a
        // refusal has to carry a non-zero number.
        QVERIFY(verdict.toObject()["status"].toInt(0) != 0);
    }

    void controlPushesAndLogs()
    {
        const QJsonObject record = signIn("player2", "123456");
        Link link;
        QVERIFY(link.open(m_addr["connectors"].toArray()[1].toObject()));
        link.client->request("connector.entryHandler.handshake", handshakeBody(record));
        // The verdict is awaited before the push below, because that push finds its link by uid.
        QCOMPARE(link.push("J").toObject()["status"].toInt(-1), 0);

        const HttpAnswer sent =
            control("POST", "/control/push",
                    {{"uid", record["_id"]}, {"event", "system chat"}, {"body", QJsonObject{{"m", "chào"}}}});
        QCOMPARE(sent.status, 200);
        QCOMPARE(sent.json["sent"].toInt(), 1);
        // Pushed by its long name "system chat", the event arrives under the short route "A". The
        // log below likewise shows route "V" with the name "join room web".
        QCOMPARE(link.push("A").toObject()["m"].toString(), QString::fromUtf8("chào"));

        link.client->notify("V", {{"id", firstRoomId()}});
        // A notify has no reply, so the push on "8" is the sign that the server has handled it;
        // the log is read only after that.
        QVERIFY(link.push("8").isObject());
        const HttpAnswer log =
            control("GET", "/control/log?kind=socket&dir=in&uid=" + record["_id"].toString());
        QCOMPARE(log.status, 200);
        const QJsonArray entries = log.json["entries"].toArray();
        // Exactly one, although the handshake went over the same link earlier: the log filtered by
        // this uid does not list it.
        QCOMPARE(entries.size(), 1);
        QCOMPARE(entries[0].toObject()["route"].toString(), QString("V"));
        QCOMPARE(entries[0].toObject()["name"].toString(), QString("join room web"));
        QCOMPARE(entries[0].toObject()["type"].toString(), QString("notify"));

        QCOMPARE(control("POST", "/control/push", {{"uid", "nobody"}}).status, 400);
    }
};

QTEST_GUILESS_MAIN(TestSandbox)
#include "tst_sandbox.moc"
