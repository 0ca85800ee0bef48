/*
 * Tests how the addresses passed through during a Facebook login are judged, and which pages are
 * opened to sign out. SocialLoginLocation::read compares an address with that of the login service
 * and returns a kind plus, on success, the record carried in the address. SocialSignOutPages picks
 * its pages from the "label|address" list in Config. No server or web view is involved: addresses
 * go in as values, and the sign-out tests set the static settings they need themselves.
 */
#include "Config.h"
#include "Language.h"
#include "games/SocialLoginLocation.h"
#include "games/SocialSignOutPages.h"

#include <QJsonArray>
#include <QtTest>

using Kind = SocialLoginLocation::Kind;
Q_DECLARE_METATYPE(SocialLoginLocation::Kind)

namespace {
// Scheme, host and port of this address decide whether a result page belongs to the service. The
// foreign rows below each change one of them.
const QUrl service(QStringLiteral("http://127.0.0.1:4000/fb/login"));

// The record as the login service escapes it: braces and double quotes only.
QString escaped(const QString &json)
{
    QString t = json;
    // Colons and commas stay as they are, so {"a":1} becomes %7B%22a%22:1%7D.
    t.replace("{", "%7B").replace("}", "%7D").replace("\"", "%22");
    return t;
}
} // namespace

class TestSocialLoginLocation : public QObject
{
    Q_OBJECT

private slots:
    // A result page counts as Success only if it comes from the service's own origin and its
    // record parses with a true status. A success marker that misses any of this is a Failure and
    // not Other.
    void kinds_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<Kind>("kind");
        const QString ok = escaped(R"({"status":true,"_id":"u1","access_token":"t"})");
        QTest::newRow("login page") << "https://m.facebook.com/login.php?next=x" << Kind::LoginPage;
        QTest::newRow("consent") << "https://www.facebook.com/v2.0/dialog/oauth?client_id=1" << Kind::LoginPage;
        QTest::newRow("success") << "http://127.0.0.1:4000/mobile_success_response?value=" + ok << Kind::Success;
        // The braces and quotes may also arrive unescaped, and the number 1 serves as a status
        // just as true does.
        QTest::newRow("success, raw braces")
            << R"(http://127.0.0.1:4000/mobile_success_response?value={"status":1,"_id":"u1"})" << Kind::Success;
        QTest::newRow("failure") << "http://127.0.0.1:4000/mobile_fail_response?value=%7B%7D" << Kind::Failure;
        QTest::newRow("foreign host") << "http://127.0.0.2:4000/mobile_success_response?value=" + ok << Kind::Failure;
        QTest::newRow("foreign port") << "http://127.0.0.1:4001/mobile_success_response?value=" + ok << Kind::Failure;
        QTest::newRow("foreign scheme") << "https://127.0.0.1:4000/mobile_success_response?value=" + ok
                                        << Kind::Failure;
        // The marker stands in the query of another site and not in the path of a page of the
        // service, so finding the text somewhere in the address is not enough.
        QTest::newRow("marker in a foreign page's query")
            << "http://evil.example/?x=mobile_success_response?value=" + ok << Kind::Failure;
        QTest::newRow("refused record")
            << "http://127.0.0.1:4000/mobile_success_response?value=" + escaped(R"({"status":false,"_id":"u1"})")
            << Kind::Failure;
        QTest::newRow("no status")
            << "http://127.0.0.1:4000/mobile_success_response?value=" + escaped(R"({"_id":"u1"})") << Kind::Failure;
        // Unescaped this is {status:1}, which has its braces but an unquoted key and so is not
        // JSON.
        QTest::newRow("not JSON") << "http://127.0.0.1:4000/mobile_success_response?value=%7Bstatus:1%7D"
                                  << Kind::Failure;
        // The service's own address without a result marker is only a step on the way, neither a
        // success nor a failure.
        QTest::newRow("other page") << "http://127.0.0.1:4000/fb/login" << Kind::Other;
        QTest::newRow("blank") << "about:blank" << Kind::Other;
    }
    void kinds()
    {
        QFETCH(QString, location);
        QFETCH(Kind, kind);
        const auto outcome = SocialLoginLocation::read(QUrl(location), service);
        QCOMPARE(outcome.kind, kind);
        // The record is filled for Success and empty for the other kinds, including a refused
        // record that did carry an _id.
        QCOMPARE(outcome.record.isEmpty(), kind != Kind::Success);
    }

    // The nested gate object puts a closing brace in the middle of the record, so a cut at the
    // first one would lose the rest. The whole object must equal the unescaped original.
    void escapedRecordParsesLikeThePlainOne()
    {
        const QString plain = R"({"status":true,"_id":"u1","username":"fbplayer","fb_token":"fb-1",)"
                              R"("gate":{"front_host":"127.0.0.1","clientPort":3314},"use_gate":true})";
        const auto a = SocialLoginLocation::read(
            QUrl("http://127.0.0.1:4000/mobile_success_response?value=" + escaped(plain)), service);
        QCOMPARE(a.kind, Kind::Success);
        QCOMPARE(a.record, QJsonDocument::fromJson(plain.toUtf8()).object());
        QCOMPARE(a.record.value("gate").toObject().value("clientPort").toInt(), 3314);
    }

    // The text runs from the first opening brace to the last closing one after unescaping. That is
    // why "&tail=}" stays in the first case, while "#frag" and the bare "tail" after the last
    // brace are dropped. Without braces the result is empty.
    void recordTextCutsAtTheBraces()
    {
        QCOMPARE(SocialLoginLocation::recordText("x?value=%7B%22a%22:1%7D&tail=%7D#frag"),
                 QStringLiteral("{\"a\":1}&tail=}"));
        QCOMPARE(SocialLoginLocation::recordText("x?value=%7B%22a%22:1%7Dtail"), QStringLiteral("{\"a\":1}"));
        QCOMPARE(SocialLoginLocation::recordText("no braces"), QString());
    }

    // The part after the bar is the address; the label before it is not used here. The second page
    // also gets the access token and, as next, the mobile site to go to afterwards.
    void signOutPages()
    {
        Config::FACEBOOK_URL_LOGOUT = QJsonArray{"Đăng xuất|http://h:1/fb/logout", "Thoát|http://h:1/fb/logout2"};
        Language::FB_MOBILE_SITE_URL = QStringLiteral("https://m.facebook.com");
        QCOMPARE(SocialSignOutPages::page(0)->toString(), QStringLiteral("http://h:1/fb/logout"));
        // Each special character of this token would change the query if left bare: the ampersand
        // would end the value and a plus may be read as a space. They must appear as %2B, %26, %3D
        // and %20, and decode back to the same token.
        const auto second = SocialSignOutPages::secondPage(QStringLiteral("a+b&c=d e"));
        QVERIFY(second);
        QCOMPARE(second->toString(QUrl::FullyEncoded),
                 QStringLiteral("http://h:1/fb/logout2?access_token=a%2Bb%26c%3Dd%20e&next=https://m.facebook.com"));
        QCOMPARE(QUrlQuery(*second).queryItemValue("access_token", QUrl::FullyDecoded), QStringLiteral("a+b&c=d e"));
    }

    // In each row neither page may be offered. Entries need a bar followed by an http or https
    // address. In the last row the first entry has nothing after its bar and there is no second
    // entry to read.
    void unusableSignOutPages_data()
    {
        QTest::addColumn<QJsonValue>("list");
        QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined);
        QTest::newRow("no bar") << QJsonValue(QJsonArray{"http://h/1", "http://h/2"});
        QTest::newRow("script") << QJsonValue(QJsonArray{"a|javascript:alert(1)", "b|file:///x"});
        QTest::newRow("not texts") << QJsonValue(QJsonArray{1, 2});
        QTest::newRow("one entry") << QJsonValue(QJsonArray{"a|"});
    }
    void unusableSignOutPages()
    {
        QFETCH(QJsonValue, list);
        Config::FACEBOOK_URL_LOGOUT = list;
        QVERIFY(!SocialSignOutPages::page(0));
        QVERIFY(!SocialSignOutPages::secondPage(QStringLiteral("t")));
    }
};

QTEST_GUILESS_MAIN(TestSocialLoginLocation)
#include "tst_socialloginlocation.moc"
