#include "CDN.h"
#include "Common.h"
#include "Language.h"
#include "LoopbackHttpServer.h"
#include "support/Clock.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QtTest>
#include <memory>

using Answer = LoopbackHttpServer::Answer;

namespace {

QString shifted(const QString &plain)
{
    QString out = plain;
    for (QChar &c : out)
        c = QChar(char16_t((c.unicode() + Language::CDN_SHIFT) & 0xFFFF));
    return out;
}

const QByteArray PLAIN = R"({"sx":"http://10.0.0.5:3336/game/request","sk":[{"ip":"10.0.0.9","port":8110}]})";

} // namespace

class TestCDN : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void firstHostAnswersOthersNeverAsked();
    void fallsThroughFailuresAndEmptyAnswers_data();
    void fallsThroughFailuresAndEmptyAnswers();
    void shiftedFormIsLowered();
    void allHostsFail();
    void allHostsTimeOut();
    void unshift_data();
    void unshift();
    void applyReply_data();
    void applyReply();
    void hubRetryAppliesOnlySockets();

private:
    std::unique_ptr<LoopbackHttpServer> hosts[3];
    QStringList m_savedHosts;
    QString m_savedHello;
    QJsonArray m_savedSockets;

    // helloCDN's answer; fails the test when it does not come or comes twice.
    QString fetch(int timeoutMs = 5000)
    {
        int calls = 0;
        QString result;
        CDN::helloCDN([&](const QString &text) {
            ++calls;
            result = text;
        });
        [&] { QTRY_COMPARE_WITH_TIMEOUT(calls, 1, timeoutMs); }();
        QTest::qWait(20);
        [&] { QCOMPARE(calls, 1); }();
        return result;
    }
};

void TestCDN::init()
{
    m_savedHosts = Language::CDN_HOSTS;
    m_savedHello = Language::HELLO_SERVER_URL;
    m_savedSockets = Language::SOCKET_ADDRS;
    Language::CDN_HOSTS.clear();
    for (auto &h : hosts) {
        h = std::make_unique<LoopbackHttpServer>();
        Language::CDN_HOSTS << h->hostAndPort();
    }
}

void TestCDN::cleanup()
{
    Clock::setManual(false);
    for (auto &h : hosts)
        h.reset();
    Language::CDN_HOSTS = m_savedHosts;
    Language::HELLO_SERVER_URL = m_savedHello;
    Language::SOCKET_ADDRS = m_savedSockets;
}

void TestCDN::firstHostAnswersOthersNeverAsked()
{
    hosts[0]->setAnswer("/vinaphone.png", Answer::ok(PLAIN, "image/png"));
    hosts[1]->setAnswer("/vinaphone.png", Answer::ok("{}"));
    QCOMPARE(fetch(), QString::fromUtf8(PLAIN));
    QCOMPARE(hosts[0]->requestCount("/vinaphone.png"), 1);
    QCOMPARE(hosts[0]->lastRequest().target, QByteArray("/vinaphone.png"));
    QCOMPARE(hosts[1]->requestCount(), 0);
    QCOMPARE(hosts[2]->requestCount(), 0);
}

void TestCDN::fallsThroughFailuresAndEmptyAnswers_data()
{
    QTest::addColumn<Answer>("first");
    QTest::addColumn<Answer>("second");
    QTest::newRow("failure then empty body") << Answer::drop() << Answer::ok("");
    QTest::newRow("error status then malformed text") << Answer::withStatus(404, PLAIN) << Answer::ok("{\"sx\":");
    QTest::newRow("json list then plain text") << Answer::ok("[1,2]") << Answer::ok("hello");
}

void TestCDN::fallsThroughFailuresAndEmptyAnswers()
{
    QFETCH(Answer, first);
    QFETCH(Answer, second);
    hosts[0]->setAnswer("/vinaphone.png", first);
    hosts[1]->setAnswer("/vinaphone.png", second);
    hosts[2]->setAnswer("/vinaphone.png", Answer::ok(PLAIN));
    QCOMPARE(fetch(), QString::fromUtf8(PLAIN));
    // The network layer may resend once on a dropped connection.
    QVERIFY(hosts[0]->requestCount() >= 1);
    QCOMPARE(hosts[1]->requestCount(), 1);
    QCOMPARE(hosts[2]->requestCount(), 1);
}

void TestCDN::shiftedFormIsLowered()
{
    hosts[0]->setAnswer("/vinaphone.png", Answer::withStatus(503));
    hosts[1]->setAnswer("/vinaphone.png", Answer::ok(shifted(QString::fromUtf8(PLAIN)).toUtf8()));
    QCOMPARE(fetch(), QString::fromUtf8(PLAIN));
    QCOMPARE(hosts[2]->requestCount(), 0);
}

void TestCDN::allHostsFail()
{
    hosts[0]->setAnswer("/vinaphone.png", Answer::withStatus(500));
    hosts[1]->close();
    hosts[2]->setAnswer("/vinaphone.png", Answer::ok(""));
    Language::HELLO_SERVER_URL = QStringLiteral("http://hello.example/game/request");
    QCOMPARE(fetch(), QString());
    QVERIFY(!CDN::applyReply(QString(), CDN::Apply::HelloAndSockets));
    QCOMPARE(Language::HELLO_SERVER_URL, QStringLiteral("http://hello.example/game/request"));
}

void TestCDN::allHostsTimeOut()
{
    Clock::setManual(true);
    for (auto &h : hosts)
        h->setAnswer("/vinaphone.png", Answer::stall());
    int calls = 0;
    QString result = QStringLiteral("unset");
    CDN::helloCDN([&](const QString &text) {
        ++calls;
        result = text;
    });
    for (int i = 0; i < 3; ++i) {
        QVERIFY(hosts[i]->waitForRequests(1));
        if (i + 1 < 3)
            QCOMPARE(hosts[i + 1]->requestCount(), 0);
        QCOMPARE(calls, 0);
        Clock::advance(Common::GET_IDLE_TIMEOUT_MS);
    }
    QTRY_COMPARE(calls, 1);
    QCOMPARE(result, QString());
}

void TestCDN::unshift_data()
{
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    QTest::newRow("plain kept") << QString::fromUtf8(PLAIN) << QString::fromUtf8(PLAIN);
    QTest::newRow("shifted") << shifted("{\"sk\":[]}") << "{\"sk\":[]}";
    QTest::newRow("leading blank is shifted text")
        << " {}"
        << QString(QChar(char16_t(' ' - Language::CDN_SHIFT))) + QChar(char16_t('{' - Language::CDN_SHIFT)) +
               QChar(char16_t('}' - Language::CDN_SHIFT));
    QTest::newRow("wraps below zero") << QString(QChar(char16_t(1)))
                                      << QString(QChar(char16_t((1 - Language::CDN_SHIFT) & 0xFFFF)));
    QTest::newRow("empty") << "" << "";
}

void TestCDN::unshift()
{
    QFETCH(QString, in);
    QFETCH(QString, out);
    QCOMPARE(CDN::unshift(in), out);
}

void TestCDN::applyReply_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QString>("hello");
    QTest::addColumn<QJsonArray>("sockets");
    const QString builtIn = QStringLiteral("http://builtin:3336/game/request");
    const QJsonArray before{QJsonObject{{"ip", "1.1.1.1"}, {"port", 8110}}};
    QTest::newRow("empty object changes nothing") << "{}" << builtIn << before;
    QTest::newRow("empty text") << "" << builtIn << before;
    QTest::newRow("not json") << "garbage" << builtIn << before;
    QTest::newRow("both") << QString::fromUtf8(PLAIN) << "http://10.0.0.5:3336/game/request"
                          << QJsonArray{QJsonObject{{"ip", "10.0.0.9"}, {"port", 8110}}};
    QTest::newRow("empty sk empties the list") << R"({"sk":[]})" << builtIn << QJsonArray();
    QTest::newRow("empty sx kept") << R"({"sx":""})" << builtIn << before;
    QTest::newRow("sx of wrong type") << R"({"sx":42,"sk":{"ip":"x"}})" << builtIn << before;
    QTest::newRow("sx not an address") << R"({"sx":"not a url"})" << builtIn << before;
    QTest::newRow("bad entries dropped")
        << R"({"sk":[{"ip":"2.2.2.2","port":3000},{"ip":5,"port":1},{"ip":"3.3.3.3","port":"80"},)"
           R"({"ip":"4.4.4.4","port":70000},"x",{"ip":"5.5.5.5","port":8110.5}]})"
        << builtIn << QJsonArray{QJsonObject{{"ip", "2.2.2.2"}, {"port", 3000}}};
    QTest::newRow("only bad entries keep the list") << R"({"sk":[{"ip":""},null]})" << builtIn << before;
}

void TestCDN::applyReply()
{
    QFETCH(QString, reply);
    QFETCH(QString, hello);
    QFETCH(QJsonArray, sockets);
    Language::HELLO_SERVER_URL = QStringLiteral("http://builtin:3336/game/request");
    Language::SOCKET_ADDRS = QJsonArray{QJsonObject{{"ip", "1.1.1.1"}, {"port", 8110}}};
    CDN::applyReply(reply, CDN::Apply::HelloAndSockets);
    QCOMPARE(Language::HELLO_SERVER_URL, hello);
    QCOMPARE(Language::SOCKET_ADDRS, sockets);
}

void TestCDN::hubRetryAppliesOnlySockets()
{
    Language::HELLO_SERVER_URL = QStringLiteral("http://builtin:3336/game/request");
    QVERIFY(CDN::applyReply(QString::fromUtf8(PLAIN), CDN::Apply::SocketsOnly));
    QCOMPARE(Language::HELLO_SERVER_URL, QStringLiteral("http://builtin:3336/game/request"));
    QCOMPARE(Language::SOCKET_ADDRS.size(), 1);
}

QTEST_GUILESS_MAIN(TestCDN)
#include "tst_cdn.moc"
