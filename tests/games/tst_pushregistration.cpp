/*
 * Sends real registration requests to an HTTP server on the loopback interface and checks both
 * their query and what becomes of the answer. A test fills the shared state in CData, Config and
 * SignInStore, calls pushSignedIn or pushSignedOut, waits for the request and reads its query
 * items. The answer travels back through CData::friendLogic into the friends member, with c as the
 * online count and f as the friend list. It arrives asynchronously, so results that depend on it
 * are polled or given time.
 */
#include "CData.h"
#include "Config.h"
#include "Device.h"
#include "FakeAppLauncher.h"
#include "FakePlatform.h"
#include "FakeSecureStorage.h"
#include "Language.h"
#include "LoopbackHttpServer.h"
#include "base/PersistentStore.h"
#include "games/OtherGames.h"
#include "games/PushRegistration.h"
#include "games/SignInStore.h"
#include "social/Friends.h"

#include <QJsonArray>
#include <QTemporaryDir>
#include <QtTest>

using Answer = LoopbackHttpServer::Answer;

class TestPushRegistration : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    std::shared_ptr<FakePlatform> phone;
    std::unique_ptr<LoopbackHttpServer> server;
    std::unique_ptr<FakeAppLauncher> launcher;
    // One object serves all tests and is reached through a plain pointer in CData, so init has to
    // refill it and cleanup has to withdraw the pointer.
    Friends friends;
    const QByteArray path = "/game/push_dovo";

    // Configures three games but marks only two schemes as installed, 7 (tienlen) and 12
    // (maubinh). A correct scan therefore gives "7,12", with 9 (xito) left out.
    void setGames()
    {
        QJsonArray games;
        for (const auto &[code, scheme] : {std::pair{7, "tienlen"}, {9, "xito"}, {12, "maubinh"}})
            games.append(QJsonObject{{"code", code}, {"url_scheme", QString::fromLatin1(scheme) + "://"}});
        Config::REMOTE_CONFIG = QJsonObject{{"other_game", QJsonObject{{"games", games}}}};
        launcher->installedSchemes = {QStringLiteral("tienlen"), QStringLiteral("maubinh")};
    }

private slots:
    // The store file is named after the test function and the data row, so a record saved by one
    // test is not found by another. Without a data row the tag is null and adds nothing to the
    // name.
    void init()
    {
        PersistentStore::setLocation(dir.filePath(
            QStringLiteral("%1 %2.json").arg(QTest::currentTestFunction(), QTest::currentDataTag())));
        PersistentStore::setSecureStorage(std::make_shared<FakeSecureStorage>());
        phone = FakePlatform::install();
        launcher = std::make_unique<FakeAppLauncher>();
        Device::setManufacturer(QStringLiteral("Android 13"));
        server = std::make_unique<LoopbackHttpServer>();
        // The answer's count of 4 and its id fb1 differ from the starting values 1 and "old" set
        // below, so it shows whether an answer was applied.
        server->setAnswer(path, Answer::ok(R"({"c":4,"f":[{"id":"fb1"}]})"));
        // Set after the server is made, because the address comes from it.
        Language::PUSH_SERVER_URL = server->url("");
        Config::REMOTE_CONFIG = {};
        CData::deviceId = QStringLiteral("zq20161");
        CData::pushToken = QString();
        CData::friendLogic = &friends;
        friends.onlineCount = 1;
        friends.facebookFriends = QJsonArray{QJsonObject{{"id", "old"}}};
    }
    void cleanup()
    {
        CData::friendLogic = nullptr;
        Platform::setInstance(nullptr);
        Device::setManufacturer(QString());
        launcher.reset();
        server.reset();
    }

    // The scan gives an empty text when no games are configured, and also when the launcher's
    // check fails, even though the same two schemes are still listed as installed.
    void installedGames()
    {
        QCOMPARE(OtherGames::getInstance().scanCurrentInstallGames(), QString());
        setGames();
        QCOMPARE(OtherGames::getInstance().scanCurrentInstallGames(), QStringLiteral("7,12"));
        launcher->checkFails = true;
        QCOMPARE(OtherGames::getInstance().scanCurrentInstallGames(), QString());
        // A web address is no app of ours, whatever opens it.
        launcher->checkFails = false;
        launcher->installedSchemes << QStringLiteral("https");
        Config::REMOTE_CONFIG = QJsonObject{
            {"other_game", QJsonObject{{"games", QJsonArray{QJsonObject{{"code", 3}, {"url_scheme", "https://x"}}}}}}};
        QCOMPARE(OtherGames::getInstance().scanCurrentInstallGames(), QString());
    }

    // Covers the full request of a signed-in Android device: user_id and username come from the
    // record saved just before the call, and games from the scan of installed schemes.
    void signedInRegistrationCarriesTheStoredAccount()
    {
        setGames();
        // The plus sign matters because form decoding reads a bare one as a space; the token must
        // reach the server unchanged.
        CData::pushToken = QStringLiteral("tok+1");
        phone->deviceInfoExtension.imeiText = QStringLiteral("3569");
        SignInStore::saveSignedInData(QJsonObject{{"_id", "u42"}, {"username", "tester"}, {"access_token", "t"}});
        PushRegistration::pushSignedIn(QStringLiteral("1.2.3"));
        QVERIFY(server->waitForRequests(1));
        const auto r = server->lastRequest();
        QCOMPARE(r.path, path);
        QCOMPARE(r.method, QByteArray("GET"));
        QCOMPARE(r.queryValue("version"), QStringLiteral("1.2.3"));
        QCOMPARE(r.queryValue("name"), QStringLiteral("dovo_android_1.2.3"));
        QCOMPARE(r.queryValue("device_id"), QStringLiteral("zq20161"));
        QCOMPARE(r.queryValue("deviceId"), QStringLiteral("zq20161"));
        QCOMPARE(r.queryValue("token"), QStringLiteral("tok+1"));
        QCOMPARE(r.queryValue("imei"), QStringLiteral("3569"));
        // No referrer is set in this test, so only the presence of the field is checked.
        QVERIFY(r.hasQueryItem("referer"));
        QCOMPARE(r.queryValue("user_id"), QStringLiteral("u42"));
        QCOMPARE(r.queryValue("username"), QStringLiteral("tester"));
        QCOMPARE(r.queryValue("games"), QStringLiteral("7,12"));
        // waitForRequests deals with the arrival of the request, while the answer may still be
        // under way, so the count is polled. The friend list comes from the same answer and is
        // read once the count has changed.
        QTRY_COMPARE(friends.onlineCount, 4);
        QCOMPARE(friends.facebookFriends.at(0).toObject().value("id").toString(), QStringLiteral("fb1"));
    }

    // With no token, no saved record and no configured games, token and games are still sent as
    // empty values, while user_id is left out. The imei field is left out for iOS.
    void iosRegistersWithAnEmptyToken()
    {
        Device::setManufacturer(QStringLiteral("iOS 17"));
        PushRegistration::pushSignedIn(QStringLiteral("2.0.1"));
        QVERIFY(server->waitForRequests(1));
        const auto r = server->lastRequest();
        QVERIFY(r.hasQueryItem("token"));
        QCOMPARE(r.queryValue("token"), QString());
        QCOMPARE(r.queryValue("name"), QStringLiteral("dovo_ios_2.0.1"));
        QVERIFY(!r.hasQueryItem("imei"));
        QVERIFY(!r.hasQueryItem("user_id"));
        // An absent item and an empty one could both read as an empty text, so presence is checked
        // separately.
        QVERIFY(r.hasQueryItem("games"));
        QCOMPARE(r.queryValue("games"), QString());
        QTRY_COMPARE(friends.onlineCount, 4);
    }

    void badAnswersKeepTheFriendsData_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        // This body is valid JSON with a count of 9, so the row fails if the body is applied
        // without regard to the HTTP status.
        QTest::newRow("server error") << 500 << QByteArray(R"({"c":9})");
        QTest::newRow("empty") << 200 << QByteArray();
        QTest::newRow("not JSON") << 200 << QByteArray("<html>");
    }
    void badAnswersKeepTheFriendsData()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        server->setAnswer(path, Answer::withStatus(status, body));
        PushRegistration::pushSignedIn(QStringLiteral("1.0"));
        QVERIFY(server->waitForRequests(1));
        // The expected result is that nothing changes, so there is no condition to poll. The wait
        // runs the event loop and gives the answer time to be handled.
        QTest::qWait(50);
        QCOMPARE(friends.onlineCount, 1);
        QCOMPARE(friends.facebookFriends.size(), 1);
    }

    // The stored record still holds u42 at this point, yet the sign-out request must carry neither
    // user_id nor games. It identifies the registration by its token and the type signed_out.
    void signOutWithATokenTellsTheService()
    {
        CData::pushToken = QStringLiteral("tok");
        SignInStore::saveSignedInData(QJsonObject{{"_id", "u42"}});
        PushRegistration::pushSignedOut(QStringLiteral("1.0"));
        // Emptied at once, without waiting for the answer.
        QCOMPARE(friends.onlineCount, 0);
        QVERIFY(friends.facebookFriends.isEmpty());
        QVERIFY(server->waitForRequests(1));
        const auto r = server->lastRequest();
        QCOMPARE(r.queryValue("type"), QStringLiteral("signed_out"));
        QCOMPARE(r.queryValue("token"), QStringLiteral("tok"));
        QVERIFY(!r.hasQueryItem("user_id"));
        QVERIFY(!r.hasQueryItem("games"));
    }

    void signOutWithoutATokenSendsNothingButForgetsTheFriends()
    {
        Device::setManufacturer(QStringLiteral("iOS 17"));
        PushRegistration::pushSignedOut(QStringLiteral("1.0"));
        QCOMPARE(friends.onlineCount, 0);
        QVERIFY(friends.facebookFriends.isEmpty());
        // Leaves time for a request that should not be sent to show up before the count is read.
        QTest::qWait(50);
        QCOMPARE(server->requestCount(), 0);
    }
};

QTEST_GUILESS_MAIN(TestPushRegistration)
#include "tst_pushregistration.moc"
