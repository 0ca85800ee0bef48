/*
 * Tests how a push token is registered with the push server and what is done with the reply. Each
 * test prepares the store, a fake phone and a local HTTP server, then constructs a Push, which
 * starts the work by itself. A token comes from the store or from the native side and goes out as
 * a GET request; the reply updates the friends object. A table id from a notification goes into a
 * global object instead. Globals are set in init() and put back or detached in cleanup(), so the
 * order of the tests does not matter.
 */
#include "CData.h"
#include "Device.h"
#include "FakePlatform.h"
#include "FakeSecureStorage.h"
#include "Language.h"
#include "LoopbackHttpServer.h"
#include "base/PersistentStore.h"
#include "base/Push.h"
#include "platform/PushExtension.h"
#include "social/Friends.h"

#include <QTemporaryDir>
#include <QtTest>

using Answer = LoopbackHttpServer::Answer;

class TestPush : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    std::shared_ptr<FakePlatform> phone;
    std::unique_ptr<LoopbackHttpServer> server;
    // One object serves the whole run, so init() has to clear its fields before each test.
    Friends friends;
    QString savedPushUrl;

    const QByteArray path = "/game/push_dovo";

    // Lets answers and late requests arrive.
    void settle() { QTest::qWait(60); }

private slots:
    void init()
    {
        PersistentStore::setLocation(dir.filePath(
            QStringLiteral("%1 %2.json").arg(QTest::currentTestFunction(), QTest::currentDataTag())));
        PersistentStore::setSecureStorage(std::make_shared<FakeSecureStorage>());
        phone = FakePlatform::install();
        Device::setManufacturer(QStringLiteral("Android 13"));
        server = std::make_unique<LoopbackHttpServer>();
        // The default reply: c becomes the online count and f the list of friends.
        server->setAnswer(path, Answer::ok(R"({"c":4,"f":[{"id":"fb1"}]})"));
        savedPushUrl = Language::PUSH_SERVER_URL;
        Language::PUSH_SERVER_URL = server->url("");
        CData::deviceId = QStringLiteral("zq2016359731a2b3c4d");
        CData::pushToken = QString();
        CData::oldPushToken = QString();
        CData::notificationParameters = QJsonObject();
        CData::friendLogic = &friends;
        friends.onlineCount = 0;
        friends.facebookFriends = QJsonArray();
    }
    void cleanup()
    {
        // The global points at a member of this test object and must not be left behind when the
        // object goes.
        CData::friendLogic = nullptr;
        Language::PUSH_SERVER_URL = savedPushUrl;
        Platform::setInstance(nullptr);
        Device::setManufacturer(QString());
        server.reset();
    }

    void firstStartRegistersTheConfiguredToken()
    {
        // The signs +, / and = have meanings of their own in a query, so they show whether the
        // token is escaped properly on its way.
        phone->push.token = QStringLiteral("tok+A/1=");
        Push push;
        QVERIFY(server->waitForRequests(1));
        const auto r = server->lastRequest();
        QCOMPARE(r.method, QByteArray("GET"));
        QCOMPARE(r.path, path);
        QCOMPARE(r.queryValue("token"), QStringLiteral("tok+A/1="));
        QCOMPARE(r.queryValue("version"), Push::appVersion());
        QCOMPARE(r.queryValue("name"), "dovo_android_" + Push::appVersion());
        QCOMPARE(r.queryValue("device_id"), CData::deviceId);
        // The parameter is sent even when there is no earlier token, just with an empty value.
        QVERIFY(r.hasQueryItem("old_token"));
        QCOMPARE(r.queryValue("old_token"), QString());
        // No stored sign-in record: neither account field.
        QVERIFY(!r.hasQueryItem("user_id"));
        QVERIFY(!r.hasQueryItem("username"));
        QCOMPARE(phone->openedPushIdentifier, PushExtension::EXTENSION_ID);

        QCOMPARE(CData::pushToken, QStringLiteral("tok+A/1="));
        QCOMPARE(PersistentStore::get("fcm_push_token").toString(), QStringLiteral("tok+A/1="));
        QCOMPARE(PersistentStore::get("app_version").toString(), Push::appVersion());
        // The answer goes to the friends service.
        QTRY_COMPARE(friends.onlineCount, 4);
        QCOMPARE(friends.facebookFriends, (QJsonArray{QJsonObject{{"id", "fb1"}}}));
    }

    void storedTokenOfThisVersionIsRegisteredAgain()
    {
        PersistentStore::save("fcm_push_token", "stored-token");
        // The stored version equals the running one, so the stored token is used and the native
        // side is not asked to configure, as the count of 0 below confirms.
        PersistentStore::save("app_version", Push::appVersion());
        PersistentStore::save("SignedInData", QJsonObject{{"_id", "u77"}, {"username", "bao an"}, {"access_token", "s"}});
        phone->push.token = QStringLiteral("configured");
        Push push;
        QVERIFY(server->waitForRequests(1));
        QCOMPARE(phone->push.configureCalls, 0);
        const auto r = server->lastRequest();
        QCOMPARE(r.queryValue("token"), QStringLiteral("stored-token"));
        QCOMPARE(r.queryValue("old_token"), QString());
        QCOMPARE(r.queryValue("user_id"), QStringLiteral("u77"));
        QCOMPARE(r.queryValue("username"), QStringLiteral("bao an"));
        QCOMPARE(CData::pushToken, QStringLiteral("stored-token"));

        // A new token later in this run is not registered.
        phone->push.report("token", "newer");
        settle();
        // Still one request: once a token is registered, a different one is ignored for the rest
        // of the run.
        QCOMPARE(server->requestCount(), 1);
        QCOMPARE(CData::pushToken, QStringLiteral("stored-token"));
    }

    void storedTokenOfAnotherVersionIsSentAsOld()
    {
        PersistentStore::save("fcm_push_token", "old-token");
        // A token stored by another version is not reused. The native side supplies a fresh one,
        // and the stored one goes along as old_token.
        PersistentStore::save("app_version", "0.9.0");
        // A signed-out record is false rather than an object, and like a missing record it adds no
        // account fields.
        PersistentStore::save("SignedInData", false);
        phone->push.token = QStringLiteral("fresh-token");
        Push push;
        QVERIFY(server->waitForRequests(1));
        const auto r = server->lastRequest();
        QCOMPARE(r.queryValue("token"), QStringLiteral("fresh-token"));
        QCOMPARE(r.queryValue("old_token"), QStringLiteral("old-token"));
        QVERIFY(!r.hasQueryItem("user_id"));
        QCOMPARE(CData::oldPushToken, QStringLiteral("old-token"));
        QCOMPARE(PersistentStore::get("fcm_push_token").toString(), QStringLiteral("fresh-token"));
        QCOMPARE(PersistentStore::get("app_version").toString(), Push::appVersion());
    }

    void noTokenUntilTheNativeSideReportsOne()
    {
        phone->push.token = QString();
        Push push;
        settle();
        QCOMPARE(server->requestCount(), 0);
        // Checks for null, not just empty: with no token reported the global keeps the value
        // init() gave it.
        QVERIFY(CData::pushToken.isNull());

        // An error report is passed over and does not keep the token after it from being
        // registered.
        phone->push.report("error", "SERVICE_NOT_AVAILABLE");
        phone->push.report("token", "late-token");
        QVERIFY(server->waitForRequests(1));
        QCOMPARE(server->lastRequest().queryValue("token"), QStringLiteral("late-token"));
        // The same token again does nothing.
        phone->push.report("token", "late-token");
        settle();
        QCOMPARE(server->requestCount(), 1);
    }

    void withoutNativeExtensionNothingHappens()
    {
        // The token and the table id are set on the fake all the same, so the checks show that
        // neither gets through without the extension.
        phone->hasPush = false;
        phone->push.token = QStringLiteral("unreachable");
        phone->push.extras.insert("table_id", "5");
        Push push;
        settle();
        QCOMPARE(server->requestCount(), 0);
        QVERIFY(CData::notificationParameters.isEmpty());
    }

    void badAnswersChangeNothing_data()
    {
        QTest::addColumn<Answer>("answer");
        // The body is valid here, so it is the status alone that must make the reply count for
        // nothing.
        QTest::newRow("error status") << Answer::withStatus(500, R"({"c":9})");
        QTest::newRow("not json") << Answer::ok("<html>");
        QTest::newRow("a list") << Answer::ok("[1]");
        // A number sent as text and an object in place of a list are both refused, not converted.
        QTest::newRow("wrong types") << Answer::ok(R"({"c":"9","f":{"id":1}})");
        QTest::newRow("empty") << Answer::ok("");
    }

    void badAnswersChangeNothing()
    {
        QFETCH(Answer, answer);
        server->setAnswer(path, answer);
        // Starting values that differ from the defaults and from the replies, so both a reset and
        // a wrong update would show.
        friends.onlineCount = 2;
        friends.facebookFriends = QJsonArray{"keep"};
        phone->push.token = QStringLiteral("t");
        Push push;
        QVERIFY(server->waitForRequests(1));
        // The server has seen the request, but its reply may still be on the way; without this
        // wait the checks could pass too early.
        settle();
        QCOMPARE(friends.onlineCount, 2);
        QCOMPARE(friends.facebookFriends, QJsonArray{"keep"});
    }

    void tableIdBecomesNotificationParameters_data()
    {
        QTest::addColumn<QString>("tableId");
        QTest::addColumn<QString>("collapseKey");
        // The prefix tableid_ is added just when it is missing, so 5f1c2a becomes tableid_5f1c2a
        // while tableid_77 stays as it is.
        QTest::newRow("plain id") << "5f1c2a" << "tableid_5f1c2a";
        QTest::newRow("already prefixed") << "tableid_77" << "tableid_77";
        QTest::newRow("empty leaves it") << "" << "";
    }

    void tableIdBecomesNotificationParameters()
    {
        QFETCH(QString, tableId);
        QFETCH(QString, collapseKey);
        // An empty id sets nothing, so the object stays empty instead of getting a bare prefix.
        auto expected = [&] {
            return collapseKey.isEmpty() ? QJsonObject() : QJsonObject{{"collapse_key", collapseKey}};
        };
        // From the notification that launched the app...
        phone->push.extras.insert("table_id", tableId);
        {
            // The inner scope ends this Push before the next is made, so the later report meets
            // one listener. Checking at once shows that the constructor reads the extras.
            Push push;
            QCOMPARE(CData::notificationParameters, expected());
        }
        // ...and from one that arrives while it runs.
        CData::notificationParameters = QJsonObject();
        // With the extras cleared the second constructor has nothing to take, so the final value
        // can only come from the report.
        phone->push.extras.clear();
        Push push;
        phone->push.report("table_id", tableId);
        QCOMPARE(CData::notificationParameters, expected());
    }
};

QTEST_MAIN(TestPush)
#include "tst_push.moc"
