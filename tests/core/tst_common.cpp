#include "Common.h"
#include "LoopbackHttpServer.h"
#include "support/Clock.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QtTest>

namespace {

// Collects the calls of one request's callback.
struct Outcome
{
    int calls = 0;
    bool error = false;
    QString text;

    Common::HttpCallback callback()
    {
        return [this](bool e, const QString &t) {
            ++calls;
            error = e;
            text = t;
        };
    }
};

} // namespace

class TestCommon : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { Clock::setManual(false); }

    void formatVND_data();
    void formatVND();
    void formatVNDOfNumbers();
    void secondsToMinuteAndSeconds_data();
    void secondsToMinuteAndSeconds();
    void randomString();
    void arrayIntersec();
    void isHorizontal();
    void encodeForm_data();
    void encodeForm();

    void getSucceedsWithBodyText();
    void getWithoutFieldsRequestsAddressUnchanged();
    void getMergesFieldsIntoExistingQuery();
    void postSendsEncodedForm();
    void errorStatusIsFailure_data();
    void errorStatusIsFailure();
    void transportFailure_data();
    void transportFailure();
    void postLostAnswerIsNotSentAgain();
    void postRedirects_data();
    void postRedirects();
    void unusableAddressFailsBeforeReturn_data();
    void unusableAddressFailsBeforeReturn();
    void getTimesOutAfterTenIdleSeconds();
    void postTimesOutToo();
    void slowSteadyAnswerIsNoTimeOut();
};

void TestCommon::formatVND_data()
{
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    QTest::newRow("millions") << "1234567" << "1.234.567";
    QTest::newRow("fraction dropped, not rounded") << "1234.9" << "1.234";
    QTest::newRow("negative") << "-1500" << "-1.500";
    QTest::newRow("three digits") << "999" << "999";
    QTest::newRow("zero") << "0" << "0";
    QTest::newRow("one million") << "1000000" << "1.000.000";
    QTest::newRow("four digits") << "1000" << "1.000";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("only fraction") << ".5" << "";
    QTest::newRow("runs of digits") << "12345 và 6789" << "12.345 và 6.789";
}

void TestCommon::formatVND()
{
    QFETCH(QString, in);
    QFETCH(QString, out);
    QCOMPARE(Common::formatVND(in), out);
}

void TestCommon::formatVNDOfNumbers()
{
    QCOMPARE(Common::formatVND(QJsonValue(1234567)), QStringLiteral("1.234.567"));
    QCOMPARE(Common::formatVND(QJsonValue(2500000000.0)), QStringLiteral("2.500.000.000"));
    QCOMPARE(Common::formatVND(QJsonValue(-1500.7)), QStringLiteral("-1.500"));
    QCOMPARE(Common::formatVND(QJsonValue(QStringLiteral("20000"))), QStringLiteral("20.000"));
    QCOMPARE(Common::formatVND(QJsonValue()), QString());
}

void TestCommon::secondsToMinuteAndSeconds_data()
{
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("250") << qint64(250) << "4 phút 10 giây";
    QTest::newRow("299") << qint64(299) << "4 phút 59 giây";
    QTest::newRow("60") << qint64(60) << "1 phút";
    QTest::newRow("120") << qint64(120) << "2 phút";
    QTest::newRow("30") << qint64(30) << "30 giây";
    QTest::newRow("0") << qint64(0) << "";
    QTest::newRow("negative") << qint64(-30) << "";
}

void TestCommon::secondsToMinuteAndSeconds()
{
    QFETCH(qint64, seconds);
    QFETCH(QString, text);
    QCOMPARE(Common::secondsToMinuteAndSeconds(seconds), text);
}

void TestCommon::randomString()
{
    QCOMPARE(Common::randomString(0, QStringLiteral("zq")), QStringLiteral("zq"));
    QCOMPARE(Common::randomString(0), QString());

    const QString s = Common::randomString(2000, QStringLiteral("pre"));
    QCOMPARE(s.size(), 2003);
    QVERIFY(s.startsWith(QLatin1String("pre")));
    static const QRegularExpression alnum(QStringLiteral("^[A-Za-z0-9]*$"));
    QVERIFY(alnum.match(s.mid(3)).hasMatch());
    // All three classes turn up in a long draw.
    QVERIFY(s.mid(3).contains(QRegularExpression(QStringLiteral("[a-z]"))));
    QVERIFY(s.mid(3).contains(QRegularExpression(QStringLiteral("[A-Z]"))));
    QVERIFY(s.mid(3).contains(QRegularExpression(QStringLiteral("[0-9]"))));
    QVERIFY(Common::randomString(16) != Common::randomString(16));
}

void TestCommon::arrayIntersec()
{
    const QJsonArray first{"01_1", "02_1", "03_1", "02_1", 5};
    QCOMPARE(Common::arrayIntersec(first, QJsonArray{"02_1", 5, "09_4"}), (QJsonArray{"02_1", "02_1", 5}));
    QCOMPARE(Common::arrayIntersec(first, QJsonArray{"13_4"}), QJsonArray());
    QCOMPARE(Common::arrayIntersec(QJsonArray(), first), QJsonArray());
    // Exact equality: a number is not its text.
    QCOMPARE(Common::arrayIntersec(QJsonArray{5}, QJsonArray{"5"}), QJsonArray());

    QCOMPARE(Common::arrayIntersec(QStringList{"b", "a", "c"}, QStringList{"c", "b"}), (QStringList{"b", "c"}));
    QCOMPARE(Common::arrayIntersec(QStringList{"a"}, QStringList{"z"}), QStringList());
}

void TestCommon::isHorizontal()
{
    QVERIFY(Common::isHorizontal(QJsonArray{"05_1", "05_3", "05_4"}));
    QVERIFY(!Common::isHorizontal(QJsonArray{"05_1", "06_1", "07_1"}));
    QVERIFY(Common::isHorizontal(QStringList{"13_2", "13_4", "13_1"}));
    QVERIFY(!Common::isHorizontal(QStringList{"01_2"}));
    QVERIFY(!Common::isHorizontal(QJsonArray()));
}

void TestCommon::encodeForm_data()
{
    QTest::addColumn<QJsonObject>("fields");
    QTest::addColumn<QByteArray>("encoded");
    QTest::newRow("plus and base64") << QJsonObject{{"pwd", "a+b/c=="}} << QByteArray("pwd=a%2Bb%2Fc%3D%3D");
    QTest::newRow("blank, ampersand, equals") << QJsonObject{{"q", "x y&z=1"}} << QByteArray("q=x%20y%26z%3D1");
    QTest::newRow("key encoded too") << QJsonObject{{"a b", "1"}} << QByteArray("a%20b=1");
    QTest::newRow("vietnamese") << QJsonObject{{"n", "Bảo"}} << QByteArray("n=B%E1%BA%A3o");
    QTest::newRow("unreserved kept") << QJsonObject{{"k", "Az09-._~"}} << QByteArray("k=Az09-._~");
    QTest::newRow("whole number") << QJsonObject{{"type", 2}} << QByteArray("type=2");
    QTest::newRow("two million") << QJsonObject{{"v", 2000000}} << QByteArray("v=2000000");
    QTest::newRow("ten digits") << QJsonObject{{"v", 1234567890}} << QByteArray("v=1234567890");
    QTest::newRow("fraction") << QJsonObject{{"v", 1.5}} << QByteArray("v=1.5");
    QTest::newRow("bool") << QJsonObject{{"f", true}} << QByteArray("f=true");
    QTest::newRow("null") << QJsonObject{{"n", QJsonValue()}} << QByteArray("n=");
    QTest::newRow("list gives one field per element")
        << QJsonObject{{"id", QJsonArray{"1", 2}}} << QByteArray("id=1&id=2");
    QTest::newRow("sorted keys") << QJsonObject{{"b", "2"}, {"a", "1"}} << QByteArray("a=1&b=2");
    QTest::newRow("empty") << QJsonObject() << QByteArray();
}

void TestCommon::encodeForm()
{
    QFETCH(QJsonObject, fields);
    QFETCH(QByteArray, encoded);
    QCOMPARE(Common::encodeForm(fields), encoded);
}

void TestCommon::getSucceedsWithBodyText()
{
    LoopbackHttpServer server;
    server.setAnswer("/game/request", LoopbackHttpServer::Answer::ok("{\"s\":0,\"m\":\"Chào\"}"));
    Outcome out;
    Common::getHTML(server.url("/game/request"), QJsonObject{{"version", "1.0.0"}}, out.callback());
    QCOMPARE(out.calls, 0);
    QTRY_COMPARE(out.calls, 1);
    QCOMPARE(out.error, false);
    QCOMPARE(out.text, QStringLiteral("{\"s\":0,\"m\":\"Chào\"}"));
    QCOMPARE(server.lastRequest().method, QByteArray("GET"));
    QCOMPARE(server.lastRequest().query, QByteArray("version=1.0.0"));
    // Exactly once, also when the loop runs on.
    QTest::qWait(50);
    QCOMPARE(out.calls, 1);

    // An empty body is a reply too.
    server.setAnswer("/empty", LoopbackHttpServer::Answer::ok(""));
    Outcome empty;
    Common::getHTML(server.url("/empty"), empty.callback());
    QTRY_COMPARE(empty.calls, 1);
    QCOMPARE(empty.error, false);
    QVERIFY(empty.text.isEmpty());
}

void TestCommon::getWithoutFieldsRequestsAddressUnchanged()
{
    LoopbackHttpServer server;
    server.setAnswer("/a", LoopbackHttpServer::Answer::ok("x"));
    Outcome out;
    Common::getHTML(server.url("/a?k=a%2Bb&x=1"), out.callback());
    QTRY_COMPARE(out.calls, 1);
    QCOMPARE(server.lastRequest().target, QByteArray("/a?k=a%2Bb&x=1"));

    Outcome emptyFields;
    Common::getHTML(server.url("/a"), QJsonObject(), emptyFields.callback());
    QTRY_COMPARE(emptyFields.calls, 1);
    QCOMPARE(server.lastRequest().target, QByteArray("/a"));
}

void TestCommon::getMergesFieldsIntoExistingQuery()
{
    LoopbackHttpServer server;
    server.setAnswer("/p", LoopbackHttpServer::Answer::ok("ok"));
    Outcome out;
    Common::getHTML(server.url("/p?user_id=7"), QJsonObject{{"token", "ab+c/=="}, {"n", "x y"}}, out.callback());
    QTRY_COMPARE(out.calls, 1);
    const auto r = server.lastRequest();
    QCOMPARE(r.target, QByteArray("/p?user_id=7&n=x%20y&token=ab%2Bc%2F%3D%3D"));
    QCOMPARE(r.queryValue("token"), QStringLiteral("ab+c/=="));
    QCOMPARE(r.queryValue("user_id"), QStringLiteral("7"));

    Outcome trailing;
    Common::getHTML(server.url("/p?"), QJsonObject{{"a", "1"}}, trailing.callback());
    QTRY_COMPARE(trailing.calls, 1);
    QCOMPARE(server.lastRequest().target, QByteArray("/p?a=1"));
}

void TestCommon::postSendsEncodedForm()
{
    LoopbackHttpServer server;
    server.setAnswer("/signin", LoopbackHttpServer::Answer::ok("{\"_id\":\"u1\"}"));
    Outcome out;
    Common::postHTML(server.url("/signin"), QJsonObject{{"uname", "Tùng"}, {"pwd", "p+ss w&rd="}}, out.callback());
    QTRY_COMPARE(out.calls, 1);
    QCOMPARE(out.error, false);
    QCOMPARE(out.text, QStringLiteral("{\"_id\":\"u1\"}"));
    const auto r = server.lastRequest();
    QCOMPARE(r.method, QByteArray("POST"));
    QCOMPARE(r.headers.value("content-type"), QByteArray("application/x-www-form-urlencoded"));
    QCOMPARE(r.formValue("pwd"), QStringLiteral("p+ss w&rd="));
    QCOMPARE(r.formValue("uname"), QStringLiteral("Tùng"));

    // A picture upload's size arrives whole.
    const QString picture(300000, QLatin1Char('A'));
    Outcome big;
    Common::postHTML(server.url("/signin"), QJsonObject{{"base64_image", picture}}, big.callback());
    QTRY_COMPARE(big.calls, 1);
    QCOMPARE(big.error, false);
    QCOMPARE(server.lastRequest().formValue("base64_image"), picture);

    // An empty form is a request too.
    Outcome empty;
    Common::postHTML(server.url("/signin"), QJsonObject(), empty.callback());
    QTRY_COMPARE(empty.calls, 1);
    QCOMPARE(empty.error, false);
    QVERIFY(server.lastRequest().body.isEmpty());
}

void TestCommon::errorStatusIsFailure_data()
{
    QTest::addColumn<bool>("post");
    QTest::addColumn<int>("status");
    QTest::newRow("get 404") << false << 404;
    QTest::newRow("get 500") << false << 500;
    QTest::newRow("post 503") << true << 503;
    QTest::newRow("get 302 without location") << false << 302;
    QTest::newRow("get 300") << false << 300;
    QTest::newRow("post 304") << true << 304;
    QTest::newRow("get 399") << false << 399;
}

void TestCommon::errorStatusIsFailure()
{
    QFETCH(bool, post);
    QFETCH(int, status);
    LoopbackHttpServer server;
    server.setAnswer("/x", LoopbackHttpServer::Answer::withStatus(status, "{\"error\":\"busy\"}"));
    Outcome out;
    if (post)
        Common::postHTML(server.url("/x"), QJsonObject{{"a", 1}}, out.callback());
    else
        Common::getHTML(server.url("/x"), out.callback());
    QTRY_COMPARE(out.calls, 1);
    QCOMPARE(out.error, true);
    QVERIFY(out.text.isNull());
}

void TestCommon::transportFailure_data()
{
    QTest::addColumn<bool>("post");
    QTest::addColumn<bool>("refused");
    QTest::newRow("get refused") << false << true;
    QTest::newRow("post refused") << true << true;
    QTest::newRow("get dropped") << false << false;
    QTest::newRow("post dropped") << true << false;
}

void TestCommon::transportFailure()
{
    QFETCH(bool, post);
    QFETCH(bool, refused);
    LoopbackHttpServer server;
    server.setAnswer("/x", LoopbackHttpServer::Answer::drop());
    const QString url = server.url("/x");
    if (refused)
        server.close();
    Outcome out;
    if (post)
        Common::postHTML(url, QJsonObject{{"a", 1}}, out.callback());
    else
        Common::getHTML(url, out.callback());
    QTRY_COMPARE(out.calls, 1);
    QCOMPARE(out.error, true);
    QVERIFY(out.text.isNull());
    QTest::qWait(50);
    QCOMPARE(out.calls, 1);
}

// The server reads the form and closes the connection without answering:
// the call fails and the form is not posted a second time.
void TestCommon::postLostAnswerIsNotSentAgain()
{
    LoopbackHttpServer server;
    server.answerInTurn({"/card/add"});
    server.enqueue("/card/add", LoopbackHttpServer::Answer::drop());
    server.enqueue("/card/add", LoopbackHttpServer::Answer::ok("{\"success\":true}"));
    Outcome out;
    Common::postHTML(server.url("/card/add"), QJsonObject{{"code", "123456789012"}}, out.callback());
    QTRY_COMPARE(out.calls, 1);
    QCOMPARE(out.error, true);
    QVERIFY(out.text.isNull());
    QTest::qWait(200);
    QCOMPARE(server.requestCount("/card/add"), 1);
    QCOMPARE(out.calls, 1);

    // The next call is a request of its own.
    Outcome next;
    Common::postHTML(server.url("/card/add"), QJsonObject{{"code", "123456789012"}}, next.callback());
    QTRY_COMPARE(next.calls, 1);
    QCOMPARE(next.error, false);
    QCOMPARE(server.requestCount("/card/add"), 2);
}

void TestCommon::postRedirects_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("location");
    QTest::addColumn<QByteArray>("method"); // at the target; empty: not followed
    QTest::newRow("307 posts the form again") << 307 << QByteArray("/y") << QByteArray("POST");
    QTest::newRow("308 posts the form again") << 308 << QByteArray("/y") << QByteArray("POST");
    QTest::newRow("303 fetches the target") << 303 << QByteArray("/y") << QByteArray("GET");
    QTest::newRow("302 fetches the target") << 302 << QByteArray("/y") << QByteArray("GET");
    QTest::newRow("307 without location fails") << 307 << QByteArray() << QByteArray();
    QTest::newRow("307 to another scheme fails") << 307 << QByteArray("ftp://127.0.0.1/y") << QByteArray();
    QTest::newRow("307 to itself ends") << 307 << QByteArray("/x") << QByteArray();
}

void TestCommon::postRedirects()
{
    QFETCH(int, status);
    QFETCH(QByteArray, location);
    QFETCH(QByteArray, method);
    LoopbackHttpServer server;
    LoopbackHttpServer::Answer redirect = LoopbackHttpServer::Answer::withStatus(status);
    if (!location.isEmpty())
        redirect.headers.append({"Location", location});
    server.setAnswer("/x", redirect);
    server.setAnswer("/y", LoopbackHttpServer::Answer::ok("done"));
    Outcome out;
    Common::postHTML(server.url("/x"), QJsonObject{{"code", "42"}}, out.callback());
    QTRY_COMPARE(out.calls, 1);
    QTest::qWait(50);
    QCOMPARE(out.calls, 1);
    if (method.isEmpty()) {
        QCOMPARE(out.error, true);
        QCOMPARE(server.requestCount("/y"), 0);
        return;
    }
    QCOMPARE(out.error, false);
    QCOMPARE(out.text, QStringLiteral("done"));
    QCOMPARE(server.requestCount("/x"), 1);
    QCOMPARE(server.requestCount("/y"), 1);
    const auto r = server.lastRequest();
    QCOMPARE(r.method, method);
    QCOMPARE(r.formValue("code"), method == "POST" ? QStringLiteral("42") : QString());
}

void TestCommon::unusableAddressFailsBeforeReturn_data()
{
    QTest::addColumn<QString>("url");
    QTest::newRow("empty") << "";
    QTest::newRow("no scheme") << "keldora.vn/game";
    QTest::newRow("other scheme") << "file:///etc/passwd";
    QTest::newRow("no host") << "http://";
}

void TestCommon::unusableAddressFailsBeforeReturn()
{
    QFETCH(QString, url);
    Outcome get;
    Common::getHTML(url, QJsonObject{{"a", 1}}, get.callback());
    QCOMPARE(get.calls, 1);
    QCOMPARE(get.error, true);
    Outcome post;
    Common::postHTML(url, QJsonObject{{"a", 1}}, post.callback());
    QCOMPARE(post.calls, 1);
    QCOMPARE(post.error, true);
    // A missing callback is allowed.
    Common::getHTML(url, Common::HttpCallback());
}

void TestCommon::getTimesOutAfterTenIdleSeconds()
{
    Clock::setManual(true);
    LoopbackHttpServer server;
    server.setAnswer("/stall", LoopbackHttpServer::Answer::stall());
    Outcome out;
    Common::getHTML(server.url("/stall"), out.callback());
    QVERIFY(server.waitForRequests(1));
    Clock::advance(Common::GET_IDLE_TIMEOUT_MS - 1);
    QTest::qWait(20);
    QCOMPARE(out.calls, 0);
    Clock::advance(1);
    QTRY_COMPARE(out.calls, 1);
    QCOMPARE(out.error, true);
    QVERIFY(out.text.isNull());
}

void TestCommon::postTimesOutToo()
{
    Clock::setManual(true);
    LoopbackHttpServer server;
    server.setAnswer("/stall", LoopbackHttpServer::Answer::stall());
    Outcome out;
    Common::postHTML(server.url("/stall"), QJsonObject{{"uname", "a"}}, out.callback());
    QVERIFY(server.waitForRequests(1));
    Clock::advance(Common::GET_IDLE_TIMEOUT_MS);
    QTest::qWait(20);
    QCOMPARE(out.calls, 0); // a POST waits longer than a GET
    Clock::advance(Common::POST_IDLE_TIMEOUT_MS - Common::GET_IDLE_TIMEOUT_MS);
    // Upload progress comes from the network thread and may rearm the idle
    // clock late on a loaded machine, so time keeps moving while we wait.
    QTRY_VERIFY((Clock::advance(500), out.calls == 1));
    QCOMPARE(out.error, true);
}

// A weak link: the body comes in pieces under 10 s apart, over more than
// 10 s in all; each piece rearms the idle clock.
void TestCommon::slowSteadyAnswerIsNoTimeOut()
{
    Clock::setManual(true);
    LoopbackHttpServer server;
    server.setAnswer("/slow", LoopbackHttpServer::Answer::hold("{\"a\":"));
    Outcome out;
    Common::getHTML(server.url("/slow"), out.callback());
    QVERIFY(server.waitForRequests(1));
    QTRY_COMPARE(server.heldCount(), 1);
    for (const char *piece : {"12", "34", "5}"}) {
        // Qt reports download progress at most every 100 ms of real time.
        QTest::qWait(150);
        Clock::advance(Common::GET_IDLE_TIMEOUT_MS - 1000);
        QCOMPARE(out.calls, 0);
        QVERIFY(server.sendHeld(piece));
    }
    QVERIFY(server.finishHeld());
    QTRY_COMPARE(out.calls, 1);
    QCOMPARE(out.error, false);
    QCOMPARE(out.text, QStringLiteral("{\"a\":12345}"));
}

QTEST_GUILESS_MAIN(TestCommon)
#include "tst_common.moc"
