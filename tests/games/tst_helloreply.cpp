/*
 * Checks HelloReply in both directions: requestFields builds what is sent, and parse turns the
 * text of an answer into a status, flags and an address, which apply then writes into static
 * members of Config and Language. Those members are shared by the whole process, so init puts the
 * ones the tests lean on back to known values before each test function and each data row. Answers
 * are built as JSON objects and turned into text first, so parse works on a string as it would
 * after a download.
 */
#include "CData.h"
#include "Config.h"
#include "Device.h"
#include "FakePlatform.h"
#include "FakeSocialLogin.h"
#include "Language.h"
#include "games/HelloReply.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

using Status = HelloReply::Status;
// In Qt 5, addColumn<Status> and QFETCH do not compile for a type without this declaration. It has
// to stay outside the anonymous namespace.
Q_DECLARE_METATYPE(HelloReply::Status)

namespace {
// toJson writes UTF-8, so the bytes must be read back as UTF-8; otherwise texts such as "Bản mới"
// would not survive the trip.
QString json(const QJsonObject &o)
{
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

// Holds one distinct value for each setting that applyCopiesEverySetting compares. The fan page id
// is a number on purpose, because the setting it ends up in is a text.
QJsonObject fullAnswer()
{
    return {{"s", 0},
            {"payment", QJsonObject{{"sms", true}}},
            {"announcements", QJsonArray{QJsonObject{{"id", "a1"}}}},
            {"config", QJsonObject{{"show_fan_page", true}, {"fan_page", QJsonObject{{"id", 99}, {"name", "Trang"}}}}},
            {"regions", QJsonArray{QJsonObject{{"title", "Nhà tranh"}}}},
            {"facebook_app_id", "app-7"},
            {"facebook_login_url", "http://h/fb/login"},
            {"facebook_app_url", "http://h/game/fb_signin"},
            {"report_error_url", "http://h/report"},
            {"logout_url", QJsonArray{"a|http://h/o1", "b|http://h/o2"}},
            {"thumb_url", "http://h/thumb"},
            {"auth", QJsonObject{{"signin", "http://h/in"}}},
            {"sr", QJsonObject{{"region-1", QJsonObject{{"host", "h"}, {"port", 1}}}}}};
}
} // namespace

class TestHelloReply : public QObject
{
    Q_OBJECT

    std::shared_ptr<FakePlatform> phone;

private slots:
    // The report address and the fan page start with non-empty values so that a test can tell a
    // setting left alone from one that was overwritten or emptied.
    void init()
    {
        phone = FakePlatform::install();
        // The setter takes the system's name and version here, and requestFields chooses its
        // fields by it. Android is the default for tests that do not set another.
        Device::setManufacturer(QStringLiteral("Android 13"));
        Config::PAYMENT = {};
        Config::REMOTE_CONFIG = {};
        // An Undefined value clears what an earlier apply left behind.
        Config::AUTH = QJsonValue(QJsonValue::Undefined);
        Language::REPORT_ERROR_URL = QStringLiteral("https://keldora.vn/game/feedback2/image_upload");
        Language::APP_FB_PAGE_ID = QStringLiteral("104857396521734");
        Language::APP_FB_PAGE_NAME = QStringLiteral("Keldora - Tá lả");
    }
    void cleanup()
    {
        // Drops the global reference to the fake. The phone member still holds it until the next
        // init replaces it.
        Platform::setInstance(nullptr);
        Device::setManufacturer(QString());
    }

    // Only the JSON numbers 0, 1 and 2 have a meaning of their own; whatever else arrives is
    // expected to be Unavailable. The rows built by the lambda carry a config object, so s alone
    // decides their outcome.
    void status_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Status>("status");
        const QJsonObject config{{"config", QJsonObject{}}};
        auto with = [&](const QJsonValue &s) {
            QJsonObject o = config;
            o.insert("s", s);
            return json(o);
        };
        QTest::newRow("ready") << with(0) << Status::Ready;
        QTest::newRow("new version") << with(1) << Status::NewVersion;
        QTest::newRow("maintenance") << with(2) << Status::Maintenance;
        QTest::newRow("s 7") << with(7) << Status::Unavailable;
        // Neither "0" as text nor 0.5 cut down to 0 may pass for s = 0, which would report Ready.
        QTest::newRow("s as text") << with("0") << Status::Unavailable;
        QTest::newRow("s fraction") << with(0.5) << Status::Unavailable;
        QTest::newRow("no s") << json(config) << Status::Unavailable;
        // Ready also needs config to be an object: s = 0 with no config, or with the text "x", is
        // Unavailable.
        QTest::newRow("ready without config") << json({{"s", 0}}) << Status::Unavailable;
        QTest::newRow("ready with config not an object") << json({{"s", 0}, {"config", "x"}}) << Status::Unavailable;
        QTest::newRow("not JSON") << QStringLiteral("<html>502</html>") << Status::Unavailable;
        QTest::newRow("JSON list") << QStringLiteral("[0]") << Status::Unavailable;
        QTest::newRow("empty") << QString() << Status::Unavailable;
    }
    void status()
    {
        QFETCH(QString, text);
        QFETCH(Status, status);
        QCOMPARE(HelloReply::parse(text).status(), status);
    }

    // Unlike Ready, NewVersion does not depend on config: s = 1 without it keeps its status, and
    // hasSettings tells the two situations apart.
    void newVersionTexts()
    {
        const HelloReply r = HelloReply::parse(json({{"s", 1}, {"force", 1}, {"message", "Bản mới"}}));
        QCOMPARE(r.status(), Status::NewVersion);
        QVERIFY(r.force());
        QCOMPARE(r.message(), QStringLiteral("Bản mới"));
        // Without settings the update can still be offered, but not put off into play.
        QVERIFY(!r.hasSettings());
        // The key is present here but its value is an empty text, so the presence of force is not
        // enough to make it true.
        QVERIFY(!HelloReply::parse(json({{"s", 1}, {"force", ""}})).force());
    }

    // An address is handed out only if it is http or https, names a host and carries no user info.
    // An empty second column means that no address is expected.
    void downloadAddress_data()
    {
        QTest::addColumn<QJsonValue>("apk");
        QTest::addColumn<QString>("opened");
        QTest::newRow("https") << QJsonValue("https://store.example/app?id=1") << "https://store.example/app?id=1";
        QTest::newRow("http") << QJsonValue("http://h:4001/download") << "http://h:4001/download";
        QTest::newRow("script") << QJsonValue("javascript:alert(1)") << "";
        QTest::newRow("file") << QJsonValue("file:///etc/passwd") << "";
        QTest::newRow("app scheme") << QJsonValue("market://details?id=x") << "";
        // Three slashes leave the host empty, so the scheme alone does not make an address usable.
        QTest::newRow("no host") << QJsonValue("https:///x") << "";
        QTest::newRow("user info") << QJsonValue("https://u:p@h/x") << "";
        QTest::newRow("not text") << QJsonValue(5) << "";
        QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << "";
    }
    void downloadAddress()
    {
        QFETCH(QJsonValue, apk);
        QFETCH(QString, opened);
        QJsonObject o{{"s", 1}};
        // JSON text cannot express Undefined, so that row is tested by leaving the key out.
        if (!apk.isUndefined())
            o.insert("apk", apk);
        const auto url = HelloReply::parse(json(o)).downloadAddress();
        // Having no address is mapped to an empty string, which lets one comparison serve the
        // accepted and the refused rows.
        QCOMPARE(url ? url->toString() : QString(), opened);
    }

    void applyCopiesEverySetting()
    {
        // Must exist before apply runs, because the app id of the answer is expected to arrive in
        // this object.
        FakeSocialLogin social;
        HelloReply::parse(json(fullAnswer())).apply();
        QCOMPARE(Config::PAYMENT, (QJsonObject{{"sms", true}}));
        QCOMPARE(Config::ANNOUNCEMENTS.size(), 1);
        QVERIFY(Config::REMOTE_CONFIG.value("show_fan_page").toBool());
        // The number 99 in the answer becomes the text "99".
        QCOMPARE(Language::APP_FB_PAGE_ID, QStringLiteral("99"));
        QCOMPARE(Language::APP_FB_PAGE_NAME, QStringLiteral("Trang"));
        QCOMPARE(Config::REGIONS.at(0).toObject().value("title").toString(), QStringLiteral("Nhà tranh"));
        QCOMPARE(social.id, QStringLiteral("app-7"));
        QCOMPARE(Config::FACEBOOK_URL.toString(), QStringLiteral("http://h/fb/login"));
        QCOMPARE(Config::FACEBOOK_APP_URL.toString(), QStringLiteral("http://h/game/fb_signin"));
        QCOMPARE(Language::REPORT_ERROR_URL, QStringLiteral("http://h/report"));
        QCOMPARE(Config::FACEBOOK_URL_LOGOUT.toArray().size(), 2);
        QCOMPARE(Config::THUMB_URL, QStringLiteral("http://h/thumb"));
        QCOMPARE(Config::AUTH.toObject().value("signin").toString(), QStringLiteral("http://h/in"));
        QVERIFY(Config::SR.toObject().contains("region-1"));
    }

    // Applies a full answer first and a sparse one after it, so an empty setting at the end was
    // emptied by the second apply and not merely never filled. The payment text has the wrong type
    // and counts as missing.
    void missingFieldsLeaveSettingsEmpty()
    {
        HelloReply::parse(json(fullAnswer())).apply();
        HelloReply::parse(json({{"s", 0}, {"config", QJsonObject{}}, {"payment", "not an object"}})).apply();
        QVERIFY(Config::PAYMENT.isEmpty());
        QVERIFY(Config::ANNOUNCEMENTS.isEmpty());
        QVERIFY(Config::REGIONS.isEmpty());
        // The built-in upload address goes too.
        QCOMPARE(Language::REPORT_ERROR_URL, QString());
        // Both forms of "no value" are accepted, so the test does not tie apply to one of them.
        QVERIFY(Config::AUTH.isUndefined() || Config::AUTH.isNull());
        QCOMPARE(Config::THUMB_URL, QString());
        // The fan page of the earlier answer stays: this one names none.
        QCOMPARE(Language::APP_FB_PAGE_ID, QStringLiteral("99"));
    }

    // Without a usable id the name must not be taken either. In the first three rows "X" is
    // offered beside a missing, empty or zero id, and both built-in values have to stay.
    void fanPageNeedsTruthyId_data()
    {
        QTest::addColumn<QJsonValue>("fanPage");
        QTest::newRow("no id") << QJsonValue(QJsonObject{{"name", "X"}});
        QTest::newRow("empty id") << QJsonValue(QJsonObject{{"id", ""}, {"name", "X"}});
        QTest::newRow("zero id") << QJsonValue(QJsonObject{{"id", 0}, {"name", "X"}});
        QTest::newRow("not an object") << QJsonValue("page");
    }
    void fanPageNeedsTruthyId()
    {
        QFETCH(QJsonValue, fanPage);
        HelloReply::parse(json({{"s", 0}, {"config", QJsonObject{{"fan_page", fanPage}}}})).apply();
        QCOMPARE(Language::APP_FB_PAGE_ID, QStringLiteral("104857396521734"));
        QCOMPARE(Language::APP_FB_PAGE_NAME, QStringLiteral("Keldora - Tá lả"));
    }

    // The name is made of a prefix chosen by the system and the version, as in dovo_ios_2.0.1. A
    // desktop system gets the android prefix but not the android-only fields, so the two choices
    // are separate.
    void requestFields_data()
    {
        QTest::addColumn<QString>("system");
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("androidFields");
        QTest::newRow("android") << "Android 13" << "1.2.3" << "dovo_android_1.2.3" << true;
        QTest::newRow("ios") << "iOS 17" << "2.0.1" << "dovo_ios_2.0.1" << false;
        QTest::newRow("desktop") << "Debian GNU/Linux 12" << "1.0.0" << "dovo_android_1.0.0" << false;
    }
    void requestFields()
    {
        QFETCH(QString, system);
        QFETCH(QString, version);
        QFETCH(QString, name);
        QFETCH(bool, androidFields);
        Device::setManufacturer(system);
        CData::deviceId = QStringLiteral("zq1");
        // Both texts are filled for each row, so their absence on iOS and desktop comes from the
        // choice of system and not from empty data.
        phone->deviceInfoExtension.imeiText = QStringLiteral("356938035643809");
        phone->deviceInfoExtension.referrerText = QStringLiteral("utm_source=x&y=1");
        const QJsonObject f = HelloReply::requestFields(version);
        QCOMPARE(f.value("version").toString(), version);
        QCOMPARE(f.value("name").toString(), name);
        QCOMPARE(f.value("deviceId").toString(), QStringLiteral("zq1"));
        QCOMPARE(f.contains("imei"), androidFields);
        QCOMPARE(f.contains("referer"), androidFields);
        if (androidFields) {
            QCOMPARE(f.value("imei").toString(), QStringLiteral("356938035643809"));
            QCOMPARE(f.value("referer").toString(), QStringLiteral("utm_source=x&y=1"));
        }
    }

    // The keys must still be sent when the device extension is absent. A missing key would read as
    // Undefined, which is not equal to an empty text, so these comparisons also prove that the
    // keys are there.
    void androidWithoutExtensionSendsEmptyFields()
    {
        phone->hasDeviceInfo = false;
        const QJsonObject f = HelloReply::requestFields(QStringLiteral("1.0"));
        QCOMPARE(f.value("imei"), QJsonValue(QString()));
        QCOMPARE(f.value("referer"), QJsonValue(QString()));
    }
};

// Runs on QCoreApplication, so no display is needed. The moc include below is required because the
// Q_OBJECT class is declared in a source file.
QTEST_GUILESS_MAIN(TestHelloReply)
#include "tst_helloreply.moc"
