// The inbox service against a loopback web service on the manual clock: the
// pull cycle and its fields, the stored list across restarts, trimming and
// counting, the notice, failures, overlapping pulls, a dropped link, the
// lobby's badge and a change of player.

#include "HubFixture.h"
#include "LoopbackHttpServer.h"

#include "social/Messages.h"
#include "views/base/BadgedIcon.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

namespace {

using Answer = LoopbackHttpServer::Answer;

QJsonObject item(int stamp, bool shown = false, const QJsonObject &extra = {})
{
    QJsonObject o{{"from", 0},
                  {"type", 1},
                  {"message", QString("tin %1").arg(stamp)},
                  {"is_url", 0},
                  {"time_vn", "10:00 01/02"},
                  {"time_detail", QString::number(stamp)}};
    if (shown)
        o.insert("shown", true);
    for (auto it = extra.begin(); it != extra.end(); ++it)
        o.insert(it.key(), it.value());
    return o;
}

QJsonArray items(int from, int count)
{
    QJsonArray list;
    for (int i = 0; i < count; ++i)
        list.append(item(from + i));
    return list;
}

Answer good(const QJsonArray &list, const QString &serverTime, const QJsonObject &extra = {})
{
    QJsonObject o{{"err", false}, {"server_time", serverTime}, {"messageList", list}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        o.insert(it.key(), it.value());
    return Answer::ok(QJsonDocument(o).toJson(QJsonDocument::Compact), "application/json");
}

QStringList stampsOf(const QJsonArray &list)
{
    QStringList out;
    for (const QJsonValue &v : list)
        out << v["time_detail"].toString();
    return out;
}

} // namespace

class TestMessages : public QObject
{
    Q_OBJECT

    // The app with a hub over a fake link, the inbox service pointing at a
    // loopback web service whose answers the test queues.
    struct Fixture
    {
        HubFixture hub;
        LoopbackHttpServer web;
        QList<Answer> answers;
        Messages *inbox = nullptr;

        Fixture()
        {
            Language::PUSH_SERVER_URL = web.url(QString());
            web.setHandler("/inbox", [this](const LoopbackHttpServer::Request &) {
                return answers.isEmpty() ? good({}, "0") : answers.takeFirst();
            });
            restart();
            hub.makeHub();
        }
        // A new service over the same store, as at a new start of the app.
        void restart()
        {
            delete CData::messageLogic;
            inbox = CData::messageLogic = new Messages(qApp);
        }
        void handshake(const QString &uid = "u1")
        {
            if (!hub.link->transport->isConnected())
                hub.link->answerHello();
            hub.link->push("J", QJsonObject{{"status", 0}, {"uid", uid}, {"uname", "Tester"}});
        }
        // Time moves on by ms; then the pulls that went out are answered.
        bool pullAfter(int ms, int requests)
        {
            HubFixture::settle(ms);
            return web.waitForRequests(requests) && QTest::qWaitFor([this] { return !inbox->isPulling; }, 5000);
        }
        LoopbackHttpServer::Request last() const { return web.lastRequest(); }
        static QJsonValue stored(const QString &uid = "u1") { return PersistentStore::get(Messages::listKey(uid)); }
    };

private slots:
    void cleanup() { V::isShowingInbox = false; }

    // The first pull 0.4 s after the handshake, without check_time; the next
    // one 60 s after the answer with server_time; after a restart the newest
    // stored time_detail.
    void pullCycleAndCheckTimes()
    {
        Fixture f;
        f.answers << good({item(10), item(11, false, {{"extra_field", "kept"}})}, "20");
        f.handshake();
        HubFixture::settle(Messages::INIT_DELAY_MS - 1);
        QCOMPARE(f.web.requestCount(), 0);
        QVERIFY(f.pullAfter(1, 1));
        const auto first = f.last();
        QCOMPARE(first.method, QByteArray("POST"));
        QCOMPARE(first.formValue("account_id"), QString("u1"));
        QCOMPARE(first.formValue("access_token"), QString("tok"));
        QVERIFY(!QUrlQuery(QString::fromUtf8(first.body)).hasQueryItem("check_time"));
        QCOMPARE(stampsOf(f.inbox->messageList), QStringList({"10", "11"}));
        QCOMPARE(f.inbox->messageList[1].toObject()["extra_field"].toString(), QString("kept"));
        QCOMPARE(stampsOf(f.stored().toArray()), QStringList({"10", "11"}));
        QCOMPARE(f.inbox->check_time, QString("20"));
        QCOMPARE(f.inbox->unreadCount, 2);

        HubFixture::settle(Messages::PULL_INTERVAL_MS - 1);
        QCOMPARE(f.web.requestCount(), 1);
        QVERIFY(f.pullAfter(1, 2));
        QCOMPARE(f.last().formValue("check_time"), QString("20"));

        f.restart();
        f.handshake();
        QVERIFY(f.pullAfter(Messages::INIT_DELAY_MS, 3));
        QCOMPARE(f.last().formValue("check_time"), QString("11"));
        QCOMPARE(stampsOf(f.inbox->messageList), QStringList({"10", "11"}));
    }

    // A stored list is counted at the start without being written again,
    // unless it is trimmed; an answer that brings 120 items keeps the newest 100.
    void trimsToTheNewestHundred()
    {
        Fixture f;
        int writes = 0;
        PersistentStore::beforeReplace = [&writes] { ++writes; };
        PersistentStore::save(Messages::listKey("u1"), QJsonArray{item(1, true), item(2), item(3)});
        f.answers << Answer::hold(R"({"err":false,"server_time":"4","messageList":[]})", "application/json");
        f.handshake();
        writes = 0;
        HubFixture::settle(Messages::INIT_DELAY_MS);
        QVERIFY(f.web.waitForRequests(1));
        QCOMPARE(writes, 0);
        QCOMPARE(f.inbox->unreadCount, 2);
        QCOMPARE(f.last().formValue("check_time"), QString("3"));
        QVERIFY(f.web.finishHeld());
        QVERIFY(QTest::qWaitFor([&f] { return !f.inbox->isPulling; }));

        // An older store held more than 100: trimmed and written at the start.
        PersistentStore::save(Messages::listKey("u1"), items(1000, 101));
        f.restart();
        f.handshake();
        writes = 0;
        HubFixture::settle(Messages::INIT_DELAY_MS);
        QVERIFY(writes >= 1);
        QCOMPARE(f.stored().toArray().size(), 100);
        QCOMPARE(f.stored().toArray().first()["time_detail"].toString(), QString("1001"));
        QVERIFY(QTest::qWaitFor([&f] { return !f.inbox->isPulling; }));

        f.answers << good(items(5000, 120), "9000");
        QVERIFY(f.pullAfter(Messages::PULL_INTERVAL_MS, 3));
        PersistentStore::beforeReplace = {};
        QCOMPARE(f.inbox->messageList.size(), 100);
        QCOMPARE(f.inbox->messageList.first()["time_detail"].toString(), QString("5020"));
        QCOMPARE(f.stored().toArray(), f.inbox->messageList);
        QCOMPARE(f.inbox->unreadCount, 100);
    }

    void countsFromTheNewestShown_data()
    {
        QTest::addColumn<QList<bool>>("shown");
        QTest::addColumn<int>("unread");
        QTest::newRow("empty") << QList<bool>{} << 0;
        QTest::newRow("none shown") << QList<bool>{false, false, false} << 3;
        QTest::newRow("newest two new") << QList<bool>{false, true, true, false, false} << 2;
        QTest::newRow("old ones unshown") << QList<bool>{false, false, true, false, false} << 2;
        QTest::newRow("all shown") << QList<bool>{true, true} << 0;
    }
    void countsFromTheNewestShown()
    {
        QFETCH(QList<bool>, shown);
        QFETCH(int, unread);
        QJsonArray list;
        for (int i = 0; i < shown.size(); ++i)
            list.append(item(i, shown.at(i)));
        QCOMPARE(Messages::countUnread(list), unread);

        QTemporaryDir dir;
        PersistentStore::setLocation(dir.filePath("store.json"));
        // Marking everything as seen marks the new ones and writes once.
        Messages inbox;
        inbox.messageList = list;
        inbox.unreadCount = unread;
        inbox.updateAllRead();
        QCOMPARE(inbox.unreadCount, 0);
        QCOMPARE(Messages::countUnread(inbox.messageList), 0);
        for (int i = 0; i < shown.size() - unread; ++i)
            QCOMPARE(inbox.messageList[i].toObject().contains("shown"), shown.at(i));
        PersistentStore::close();
    }

    // The notice comes with an answer and goes with the next one without it.
    void noticeFollowsTheAnswers()
    {
        Fixture f;
        f.answers << good({}, "1", {{"locked", "Tài khoản tạm khóa gửi tin"}}) << good({}, "2");
        f.handshake();
        QVERIFY(f.pullAfter(Messages::INIT_DELAY_MS, 1));
        QCOMPARE(f.inbox->locked, QString("Tài khoản tạm khóa gửi tin"));
        QVERIFY(f.pullAfter(Messages::PULL_INTERVAL_MS, 2));
        QCOMPARE(f.inbox->locked, QString());
    }

    void failuresChangeNothing_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("err true") << 0;
        QTest::newRow("empty") << 1;
        QTest::newRow("not JSON") << 2;
        QTest::newRow("network error") << 3;
        QTest::newRow("status 500") << 4;
        QTest::newRow("a list") << 5;
        QTest::newRow("no err field") << 6;
    }
    void failuresChangeNothing()
    {
        QFETCH(int, kind);
        Fixture f;
        f.answers << good({item(1)}, "5", {{"locked", "khóa"}});
        const QList<Answer> bad{
            Answer::ok(R"({"err":true,"server_time":"9","messageList":[{"time_detail":"7"}]})"),
            Answer::ok(""),
            Answer::ok("<html>lỗi</html>"),
            Answer::drop(),
            Answer::withStatus(500, R"({"err":false,"server_time":"9","messageList":[{"time_detail":"7"}]})"),
            Answer::ok(R"([{"err":false}])"),
            Answer::ok(R"({"server_time":"9","messageList":[{"time_detail":"7"}]})"),
        };
        f.answers << bad.at(kind);
        // A dropped connection is tried once more by the network stack.
        if (kind == 3)
            f.answers << bad.at(kind);
        f.handshake();
        QVERIFY(f.pullAfter(Messages::INIT_DELAY_MS, 1));
        QVERIFY(f.pullAfter(Messages::PULL_INTERVAL_MS, 2));
        QCOMPARE(stampsOf(f.inbox->messageList), QStringList{"1"});
        QCOMPARE(f.inbox->check_time, QString("5"));
        QCOMPARE(f.inbox->locked, QString("khóa"));
        // The cycle goes on: the next pull asks from the same time.
        QVERIFY(f.inbox->isPullArmed());
        QVERIFY(f.pullAfter(Messages::PULL_INTERVAL_MS, 3));
        QCOMPARE(f.last().formValue("check_time"), QString("5"));
    }

    // A pull on its way: a second doPull sends nothing, and its end arms one
    // pull. Stopping the schedule then cancels the armed pull only.
    void onePullAtATime()
    {
        Fixture f;
        f.answers << Answer::hold(R"({"err":false,"server_time":"3","messageList":[]})", "application/json");
        f.handshake();
        HubFixture::settle(Messages::INIT_DELAY_MS);
        QVERIFY(f.web.waitForRequests(1));
        f.inbox->doPull();
        f.inbox->doPull();
        QTest::qWait(50);
        QCOMPARE(f.web.requestCount(), 1);
        QVERIFY(f.inbox->isPulling);
        QVERIFY(!f.inbox->isPullArmed());
        // Stopping now does not stop the pull on its way from arming the next.
        f.inbox->stopPullingSchedule();
        QVERIFY(f.web.finishHeld());
        QVERIFY(QTest::qWaitFor([&f] { return !f.inbox->isPulling; }));
        QCOMPARE(f.inbox->check_time, QString("3"));
        QVERIFY(f.inbox->isPullArmed());

        f.inbox->stopPullingSchedule();
        QVERIFY(!f.inbox->isPullArmed());
        HubFixture::settle(Messages::PULL_INTERVAL_MS * 2);
        QTest::qWait(50);
        QCOMPARE(f.web.requestCount(), 1);

        // The 0.4 s start of a handshake is not cancelled either.
        f.handshake();
        f.inbox->stopPullingSchedule();
        QVERIFY(f.pullAfter(Messages::INIT_DELAY_MS, 2));
    }

    // With the link down nothing is sent, and the next attempt is armed.
    void droppedLinkSendsNothing()
    {
        Fixture f;
        f.handshake();
        QVERIFY(f.pullAfter(Messages::INIT_DELAY_MS, 1));
        f.hub.link->transport->peerClose();
        HubFixture::settle(Messages::PULL_INTERVAL_MS);
        QTest::qWait(50);
        QCOMPARE(f.web.requestCount(), 1);
        QVERIFY(f.inbox->isPullArmed());
        // Without a player id nothing is sent either.
        CData::userHandshakeData = {};
        f.inbox->doPull();
        QTest::qWait(50);
        QCOMPARE(f.web.requestCount(), 1);
        QVERIFY(f.inbox->isPullArmed());
    }

    // The count reaches the badge only while the lobby shows; "0" hides it.
    void badgeOnlyOnTheLobby()
    {
        Fixture f;
        f.answers << good({item(1), item(2)}, "2") << good({item(3)}, "3");
        f.handshake();
        QVERIFY(f.pullAfter(Messages::INIT_DELAY_MS, 1));
        QCOMPARE(f.inbox->unreadCount, 2);
        QVERIFY(!CData::regionsViewState.isShowing);

        f.hub.showLobby();
        auto *lobby = qobject_cast<Regions *>(CData::regionsViewState.control.data());
        QVERIFY(lobby);
        QVERIFY(!lobby->notifyBadge->isBadgeShowing());
        QVERIFY(f.pullAfter(Messages::PULL_INTERVAL_MS, 2));
        QVERIFY(lobby->notifyBadge->isBadgeShowing());
        QCOMPARE(lobby->notifyBadge->badgeText(), QString("3"));
        f.inbox->updateAllRead();
        QVERIFY(!lobby->notifyBadge->isBadgeShowing());
        QCOMPARE(f.stored()[2]["shown"], QJsonValue(true));

        // Another screen: the count changes, no badge is touched.
        CData::regionsViewState.isShowing = false;
        f.answers << good({item(4)}, "4");
        QVERIFY(f.pullAfter(Messages::PULL_INTERVAL_MS, 3));
        QCOMPARE(f.inbox->unreadCount, 1);
        QVERIFY(!lobby->notifyBadge->isBadgeShowing());
    }

    // A pull asked for one player and answered after another signed in is
    // dropped; the sent rows and the notice go with a new player only.
    void changeOfPlayer()
    {
        Fixture f;
        f.answers << good({}, "1", {{"locked", "khóa"}});
        f.handshake("u1");
        QVERIFY(f.pullAfter(Messages::INIT_DELAY_MS, 1));
        f.inbox->tempList = {item(99)};

        // The same player again keeps both.
        f.answers << Answer::hold(
            R"({"err":false,"server_time":"50","messageList":[{"time_detail":"40","message":"u1"}]})",
            "application/json");
        f.handshake("u1");
        QCOMPARE(f.inbox->locked, QString("khóa"));
        QCOMPARE(f.inbox->tempList.size(), 1);
        HubFixture::settle(Messages::INIT_DELAY_MS);
        QVERIFY(f.web.waitForRequests(2));

        // Another player signs in while that pull is on its way.
        f.handshake("u2");
        QCOMPARE(f.inbox->locked, QString());
        QVERIFY(f.inbox->tempList.isEmpty());
        QVERIFY(f.web.finishHeld());
        QVERIFY(QTest::qWaitFor([&f] { return !f.inbox->isPulling; }));
        HubFixture::settle(0);
        QVERIFY(f.inbox->messageList.isEmpty());
        QVERIFY(!f.stored("u2").isArray());
        QVERIFY(f.stored("u1").toArray().isEmpty());

        // u2's own start: its own list and its own pull.
        QVERIFY(f.pullAfter(Messages::INIT_DELAY_MS, 3));
        QCOMPARE(f.last().formValue("account_id"), QString("u2"));
        QVERIFY(!QUrlQuery(QString::fromUtf8(f.last().body)).hasQueryItem("check_time"));
    }

    void greetingCounterIsKept()
    {
        QTemporaryDir dir;
        PersistentStore::setLocation(dir.filePath("store.json"));
        {
            Messages messages;
            QCOMPARE(messages.numShowGreeting, 0);
            QCOMPARE(PersistentStore::get("numShowGreeting"), QJsonValue(0));
        }
        PersistentStore::save("numShowGreeting", 4);
        Messages messages;
        QCOMPARE(messages.numShowGreeting, 4);
        QCOMPARE(PersistentStore::get("numShowGreeting"), QJsonValue(4));
        PersistentStore::close();
    }
};

QTEST_MAIN(TestMessages)
#include "tst_messages.moc"
