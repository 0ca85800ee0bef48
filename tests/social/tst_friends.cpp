// The friends service against a loopback web service: every operation's path,
// fields and answer as one table; repeated ids; bad, failed, stalled and
// late answers; no player signed in; answers for a closed caller; the
// social-network search; the online-count poll on the manual clock and the
// badge it refreshes; the caches of another player.

#include "LoopbackHttpServer.h"
#include "TableHub.h"

#include "Assets.h"
#include "social/Friends.h"
#include "views/base/BadgedIcon.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

namespace {

using Answer = LoopbackHttpServer::Answer;

Answer json(const QByteArray &text)
{
    return Answer::ok(text, "application/json");
}

QString compact(const QJsonValue &v)
{
    return v.isArray() ? QString::fromUtf8(QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact))
                       : QString::fromUtf8(QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact));
}

// A social-network friend with its tags.
QJsonObject social(int i, const QStringList &tags)
{
    return {{"id", QString::number(1000 + i)}, {"name", tags.value(0)}, {"tags", QJsonArray::fromStringList(tags)}};
}

} // namespace

class TestFriends : public QObject
{
    Q_OBJECT

    // The app with a hub over a fake link and the friends service pointing
    // at a loopback web service.
    struct Fixture
    {
        TableHub hub;
        LoopbackHttpServer web;
        QString pushServer = Language::PUSH_SERVER_URL;
        Friends &friends = hub.friends;

        Fixture()
        {
            Language::PUSH_SERVER_URL = web.url(QString());
            CData::userInfo = QJsonObject{{"_id", "u1"}, {"access_token", "tok+&1"}};
        }
        ~Fixture() { Language::PUSH_SERVER_URL = pushServer; }
        // Waits for n requests in all and for the answers to be handled.
        bool answered(int n, const bool &done)
        {
            return web.waitForRequests(n) && QTest::qWaitFor([&done] { return done; }, 5000);
        }
    };

    // Runs one operation by name; the callback's value as compact JSON.
    static void run(Friends &f, const QString &op, QObject *context, const std::function<void(QString)> &done)
    {
        const auto object = [done](const QJsonObject &o) { done(compact(o)); };
        const auto list = [done](const QJsonArray &a) { done(compact(a)); };
        if (op == "online_and_request")
            f.pullingFriendsOnlineAndRequests(object, context);
        else if (op == "online_first")
            f.pullingFriendsOnlineFirst(object, context);
        else if (op == "people")
            f.findPeople("Nam Hoa", 2, list, context);
        else if (op == "f_and_fb")
            f.findFriendAndFaceBookFriendWithKeyWords("lan", 0, list, context);
        else if (op == "action")
            f.friendAction("make", "p7", object, context);
        else if (op == "invite")
            f.friendInvite({"p7", "p8", "p9"}, "t7", object, context);
    }

private slots:
    void cleanup()
    {
        FriendsData::clearCaches();
        CData::userInfo = QJsonValue(QJsonValue::Undefined);
    }

    // Each operation: its path and fields, and what its callback gets.
    void operations_data()
    {
        QTest::addColumn<QString>("op");
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QString>("fields");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("fallback");
        const QString lists = R"({"online":[],"request":[]})";
        QTest::newRow("online and requests")
            << "online_and_request" << QByteArray("/friends/online_and_request") << ""
            << QByteArray(R"({"online":[{"id":"p2","ol":true},7],"request":[{"id":"p3"}]})")
            << R"({"online":[{"id":"p2","ol":true}],"request":[{"id":"p3"}]})" << lists;
        QTest::newRow("online and requests, lists missing")
            << "online_and_request" << QByteArray("/friends/online_and_request") << "" << QByteArray(R"({"x":1})")
            << lists << lists;
        QTest::newRow("online first") << "online_first" << QByteArray("/friends/online_first") << ""
                                      << QByteArray(R"({"online":[{"id":"p2"},{"id":"p4"}]})")
                                      << R"({"online":[{"id":"p2"},{"id":"p4"}]})"
                                      << R"({"online":[]})";
        QTest::newRow("people") << "people" << QByteArray("/friends/people/find") << "p=2&text=Nam Hoa"
                                << QByteArray(R"([{"id":"p5","n":"Nam"}])") << R"([{"id":"p5","n":"Nam"}])"
                                << "[]";
        QTest::newRow("people, not a list") << "people" << QByteArray("/friends/people/find") << "p=2&text=Nam Hoa"
                                            << QByteArray(R"({"id":"p5"})") << "[]"
                                            << "[]";
        QTest::newRow("friends and social friends")
            << "f_and_fb" << QByteArray("/friends/f_and_fb/find") << "p=0&text=lan"
            << QByteArray(R"([{"id":"1000201","n":"Lan"}])") << R"([{"id":"1000201","n":"Lan"}])"
            << "[]";
        QTest::newRow("friend action") << "action" << QByteArray("/friends/friend_action") << "action=make&friend_id=p7"
                                       << QByteArray(R"({"sent":true})") << R"({"sent":true})"
                                       << R"({"err":true})";
        QTest::newRow("friend action, a list") << "action" << QByteArray("/friends/friend_action")
                                               << "action=make&friend_id=p7" << QByteArray("[]") << R"({"err":true})"
                                               << R"({"err":true})";
        QTest::newRow("invite, repeated ids")
            << "invite" << QByteArray("/friends/invite") << "ids=p7&ids=p8&ids=p9&m=t7"
            << QByteArray(R"({"err":false})") << R"({"err":false})"
            << R"({"err":true})";
    }
    void operations()
    {
        QFETCH(QString, op);
        QFETCH(QByteArray, path);
        QFETCH(QString, fields);
        QFETCH(QByteArray, answer);
        QFETCH(QString, expected);
        QFETCH(QString, fallback);
        Fixture f;

        // Good answer: the fields, then the decoded answer, once.
        f.web.setAnswer(path, json(answer));
        QStringList got;
        bool done = false;
        run(f.friends, op, nullptr, [&](const QString &v) {
            got << v;
            done = true;
        });
        QVERIFY(!done);
        QVERIFY(f.answered(1, done));
        const LoopbackHttpServer::Request req = f.web.lastRequest();
        QCOMPARE(req.path, path);
        QCOMPARE(req.queryValue("user_id"), QString("u1"));
        QCOMPARE(req.queryValue("access_token"), QString("tok+&1"));
        QStringList sent;
        QUrlQuery query;
        query.setQuery(QString::fromLatin1(req.query));
        for (const auto &[key, value] : query.queryItems(QUrl::FullyDecoded))
            if (key != "user_id" && key != "access_token")
                sent << key + '=' + value;
        QCOMPARE(sent.join('&'), fields);
        QCOMPARE(got, QStringList{expected});

        // Failures give the default: an error status, a text that is not
        // JSON, an empty text, a dropped connection, a stalled one.
        const QList<Answer> failures{Answer::withStatus(500, "{}"), json("{no"), json(""), Answer::drop(),
                                     Answer::stall()};
        for (int i = 0; i < failures.size(); ++i) {
            f.web.setAnswer(path, failures.at(i));
            got.clear();
            done = false;
            run(f.friends, op, nullptr, [&](const QString &v) {
                got << v;
                done = true;
            });
            QVERIFY(f.web.waitForRequests(2 + i));
            if (i == failures.size() - 1) {
                QTest::qWait(50);
                QVERIFY(!done);
                HubFixture::settle(Common::GET_IDLE_TIMEOUT_MS + 10);
            }
            QVERIFY2(QTest::qWaitFor([&done] { return done; }, 5000), qPrintable(QString::number(i)));
            QCOMPARE(got, QStringList{fallback});
        }

        // Asked for one player, answered after another signed in: the default.
        f.web.setAnswer(path, Answer::ok(answer, "application/json"));
        LoopbackHttpServer::Answer slow = json(answer);
        slow.delayMs = 200;
        f.web.setAnswer(path, slow);
        got.clear();
        done = false;
        run(f.friends, op, nullptr, [&](const QString &v) {
            got << v;
            done = true;
        });
        CData::userHandshakeData = {{"uid", "u2"}};
        QVERIFY(QTest::qWaitFor([&done] { return done; }, 5000));
        QCOMPARE(got, QStringList{fallback});

        // A caller that has gone hears nothing.
        auto *context = new QObject;
        done = false;
        run(f.friends, op, context, [&](const QString &) { done = true; });
        delete context;
        QVERIFY(f.web.waitForRequests(int(failures.size()) + 3));
        QTest::qWait(400);
        QVERIFY(!done);

        // Signed out: nothing sent, the default before the call returns.
        const int before = f.web.requestCount();
        CData::userHandshakeData = {};
        got.clear();
        run(f.friends, op, nullptr, [&](const QString &v) { got << v; });
        QCOMPARE(got, QStringList{fallback});
        QTest::qWait(50);
        QCOMPARE(f.web.requestCount(), before);
    }

    // The social-network friends are searched here: every word in some tag,
    // any case, pages of ten; an empty text or one of separators lists all.
    void socialSearch_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("page");
        QTest::addColumn<QStringList>("ids");
        QTest::newRow("two words, one tag each") << "nam.Hoa" << 0 << QStringList{"1000", "1001", "1003"};
        QTest::newRow("the same word twice") << "hoa HOA" << 0 << QStringList{"1000", "1001", "1002", "1003"};
        QTest::newRow("a mail-like word") << "lan@fb" << 0 << QStringList{"1004"};
        QTest::newRow("no match") << "nam lan" << 0 << QStringList{};
        QTest::newRow("separators only") << " .-_@ " << 0
                                         << QStringList{"1000", "1001", "1002", "1003", "1004", "1005"};
        QTest::newRow("a page beyond the end") << "" << 1 << QStringList{};
        QTest::newRow("a negative page") << "" << -1 << QStringList{};
    }
    void socialSearch()
    {
        QFETCH(QString, text);
        QFETCH(int, page);
        QFETCH(QStringList, ids);
        const QJsonArray friends{social(0, {"Nguyễn Nam Hoa", "nguyen nam hoa"}),
                                 social(1, {"Trần Thị Hoa", "tran thi hoa", "nam.tran@mail"}),
                                 social(2, {"Hoa Lê", "hoa le"}),
                                 social(3, {"NAM", "Hoà", "hoa"}),
                                 social(4, {"Lan", "lan@fb.example"}),
                                 QJsonObject{{"id", "1005"}, {"name", "Không nhãn"}}};
        QStringList got;
        for (const QJsonValue &v : Friends::searchFaceBookFriends(friends, text, page))
            got << v["id"].toString();
        QCOMPARE(got, ids);
        QCOMPARE(Friends::searchWords("nam.Hoa  nam"), (QStringList{"nam", "hoa"}));
    }

    // 25 matches: page 2 holds 5, page 3 none. An empty list is fetched
    // from the push registration (user_id its only field) and kept; while it
    // stays empty every search asks again.
    void socialPagesAndFetch()
    {
        Fixture f;
        QJsonArray many;
        for (int i = 0; i < 25; ++i)
            many.append(social(i, {QString("Bạn %1").arg(i), QString("ban%1@mail").arg(i)}));
        QCOMPARE(Friends::searchFaceBookFriends(many, "ban", 2).size(), 5);
        QCOMPARE(Friends::searchFaceBookFriends(many, "ban", 2).first()["id"].toString(), QString("1020"));
        QCOMPARE(Friends::searchFaceBookFriends(many, "ban", 3).size(), 0);

        const QByteArray path = "/game/push_" + Language::APP_ID.toUtf8();
        f.web.setAnswer(path, json(R"({"c":2})"));
        QJsonArray got{QJsonValue(1)};
        bool done = false;
        f.friends.findFaceBookFriendWithKeyWords("", 0, [&](const QJsonArray &a) {
            got = a;
            done = true;
        });
        QVERIFY(f.answered(1, done));
        QCOMPARE(got, QJsonArray());
        QCOMPARE(f.web.lastRequest().queryKeys(), QStringList{"user_id"});
        f.web.setAnswer(path, json(QJsonDocument(QJsonObject{{"f", many}}).toJson()));
        done = false;
        f.friends.findFaceBookFriendWithKeyWords("BẠN 2", 0, [&](const QJsonArray &a) {
            got = a;
            done = true;
        });
        QVERIFY(f.answered(2, done));
        QCOMPARE(got.size(), 7); // "Bạn 2", "Bạn 20" ... "Bạn 24"; "ban2@mail" does not hold "bạn"
        QCOMPARE(f.friends.facebookFriends.size(), 25);
        done = false;
        f.friends.findFaceBookFriendWithKeyWords("", 1, [&](const QJsonArray &a) {
            got = a;
            done = true;
        });
        QVERIFY(done);
        QCOMPARE(got.first()["id"].toString(), QString("1010"));
        QCOMPARE(f.web.requestCount(), 2);
    }

    // The poll: due 180 s after it is armed, re-armed as it goes out, stopped
    // by stop; the count on the badge of the screen that shows; 0 hides it;
    // an answer without a count or a failure changes nothing; signed out it
    // sends nothing and stays off.
    void poll()
    {
        Fixture f;
        QList<Answer> answers{json(R"({"c":3})"), json(R"({"c":"7.9"})"), json(R"({"x":1})"), Answer::withStatus(500),
                              json(R"({"c":0})")};
        f.web.setHandler("/friends/online_count", [&answers](const LoopbackHttpServer::Request &) {
            return answers.isEmpty() ? json(R"({"c":1})") : answers.takeFirst();
        });
        Regions *lobby = qobject_cast<Regions *>(CData::regionsViewState.control.data());
        QVERIFY(lobby && CData::regionsViewState.isShowing);
        // The lobby armed the poll when it was made.
        f.friends.startPullingFriendsOnlineCountSchedule();
        QVERIFY(f.friends.isPollArmed());
        HubFixture::settle(Friends::POLL_INTERVAL_MS - 1);
        QTest::qWait(50);
        QCOMPARE(f.web.requestCount(), 0);
        const auto pollAndWait = [&](int n) {
            HubFixture::settle(n == 1 ? 1 : Friends::POLL_INTERVAL_MS);
            QVERIFY(f.web.waitForRequests(n));
            QVERIFY(f.friends.isPollArmed());
            QTest::qWait(100);
            HubFixture::settle();
        };
        pollAndWait(1);
        QCOMPARE(f.web.lastRequest().path, QByteArray("/friends/online_count"));
        QCOMPARE(f.friends.onlineCount, 3.0);
        QCOMPARE(lobby->friendBadge->badgeText(), QString("3"));
        pollAndWait(2);
        QCOMPARE(lobby->friendBadge->badgeText(), QString("7"));
        pollAndWait(3);
        pollAndWait(4);
        QCOMPARE(f.friends.onlineCount, 7.9);
        pollAndWait(5);
        QVERIFY(!lobby->friendBadge->isBadgeShowing());

        // The rooms screen's badge when it shows.
        V::navigator()->pushView(viewClass<Rooms>(),
                                 {{"region", Assets::getRegionsData().at(0)},
                                  {"location", Assets::getRegionsData().at(0)["locations"].toArray().first()},
                                  {"rooms", QJsonArray()}});
        HubFixture::settle(ViewNavigator::SLIDE_MS);
        auto *rooms = qobject_cast<Rooms *>(CData::roomsViewState.control.data());
        QVERIFY(rooms && CData::roomsViewState.isShowing);
        pollAndWait(6);
        QCOMPARE(rooms->friendBadge->badgeText(), QString("1"));

        f.friends.stopPullingFriendsOnlineCountSchedule();
        QVERIFY(!f.friends.isPollArmed());
        HubFixture::settle(2 * Friends::POLL_INTERVAL_MS);
        QTest::qWait(50);
        QCOMPARE(f.web.requestCount(), 6);

        CData::userHandshakeData = {};
        f.friends.startPullingFriendsOnlineCountSchedule();
        HubFixture::settle(Friends::POLL_INTERVAL_MS);
        QTest::qWait(50);
        QCOMPARE(f.web.requestCount(), 6);
        QVERIFY(!f.friends.isPollArmed());
    }

    // The count is shown whole; friends coming online add one each.
    void countText_data()
    {
        QTest::addColumn<double>("count");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << 0.0 << "0";
        QTest::newRow("a fraction") << 2.75 << "2";
        QTest::newRow("below one") << 0.5 << "0";
        QTest::newRow("negative") << -3.0 << "0";
        QTest::newRow("large") << 12345678901.0 << "12345678901";
    }
    void countText()
    {
        QFETCH(double, count);
        QFETCH(QString, text);
        Friends f;
        f.onlineCount = count;
        QCOMPARE(f.onlineCountText(), text);
    }

    // The pop-ups' caches belong to one player: another player's handshake
    // and the sign-out empty them; the same player's handshake keeps them.
    void cachesOfAnotherPlayer()
    {
        TableHub f;
        const QJsonObject rows{{"online", QJsonArray{QJsonObject{{"id", "p2"}}}}, {"request", QJsonArray()}};
        CData::friendsAndRequestsArray = rows;
        CData::friendsOnlineFirstArray = {{"online", QJsonArray{QJsonObject{{"id", "p2"}}}}};
        f.acceptHandshake({{"uid", "u1"}});
        f.settle();
        QCOMPARE(CData::friendsAndRequestsArray, rows);
        f.acceptHandshake({{"uid", "u9"}});
        f.settle();
        QCOMPARE(CData::friendsAndRequestsArray["online"].toArray().size(), 0);
        QCOMPARE(CData::friendsOnlineFirstArray["online"].toArray().size(), 0);
        CData::friendsAndRequestsArray = rows;
        f.friends.onlineCount = 4;
        f.friends.facebookFriends = {QJsonObject{{"id", "1"}}};
        f.friends.forgetPlayer();
        QCOMPARE(CData::friendsAndRequestsArray["online"].toArray().size(), 0);
        QCOMPARE(f.friends.onlineCount, 0.0);
        QVERIFY(f.friends.facebookFriends.isEmpty());
    }
};

QTEST_MAIN(TestFriends)
#include "tst_friends.moc"
