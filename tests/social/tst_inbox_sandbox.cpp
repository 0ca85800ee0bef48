// The inbox against the sandbox's game server, inbox and feedback services:
// the first pull 0.4 s after the handshake, the lobby's badge and the panel
// that clears it, a message to support coming back as the player's own item,
// an operator's item reaching the open panel, a lock at the next opening, a
// wrong token, a restart over the stored list. The app's own delays run on
// the manual clock; the network is waited for.

#include "HubFixture.h"
#include "SandboxControl.h"

#include "components/CTextInput.h"
#include "components/InboxItem.h"
#include "social/Messages.h"
#include "views/Inbox.h"
#include "views/base/BadgedIcon.h"
#include "views/stage/Label.h"

#include <QJsonArray>
#include <QTest>
#include <algorithm>

namespace {
constexpr int WaitMs = 10000;
} // namespace

class TestInboxSandbox : public QObject
{
    Q_OBJECT
    std::unique_ptr<SandboxControl> sandbox;
    QString uid;
    int accepted = 0;
    int keepAlives = 0;

    Messages *inbox() const { return CData::messageLogic; }

    // A new inbox service over the store, as at a start of the app.
    static void restartService()
    {
        delete CData::messageLogic;
        CData::messageLogic = new Messages(qApp);
    }
    void makeHub(HubFixture &f)
    {
        accepted = 0;
        f.makeTcpHub();
        f.hub->socketClient->addEventListener("handshake", [this](const PrivateEvent &e) {
            accepted += e.data.toObject().value("status") == QJsonValue(0);
        });
        f.hub->socketClient->addEventListener("msg array", [this](const PrivateEvent &) { ++keepAlives; });
    }
    // Manual time moves on by ms. A link without data for 25 s of manual time
    // is given up, so the server sends an empty "msg array" every 5 s of it.
    bool passTime(int ms)
    {
        while (ms > 0) {
            const int step = std::min(ms, 5000);
            const int before = keepAlives;
            if (!sandbox->push({{"uid", uid}}, "msg array", QJsonArray()) ||
                !QTest::qWaitFor([&] { return keepAlives > before; }, WaitMs))
                return false;
            HubFixture::settle(step);
            ms -= step;
        }
        return true;
    }
    // Handshakes arrive without the manual clock moving.
    bool waitHandshakes(int n)
    {
        return QTest::qWaitFor([&] { return accepted >= n; }, WaitMs);
    }
    QJsonArray pulls(int waitMs = 0) { return sandbox->log("kind=web&path=/inbox", waitMs); }
    // The pull that is due now goes out and its answer is handled.
    bool pullNow(int ms, int pullsBefore)
    {
        if (!passTime(ms))
            return false;
        return QTest::qWaitFor([&] { return pulls().size() > pullsBefore && !inbox()->isPulling; }, WaitMs);
    }
    bool enterLobby(HubFixture &f)
    {
        makeHub(f);
        if (!waitHandshakes(1) || !pullNow(Messages::INIT_DELAY_MS, 0))
            return false;
        HubFixture::settle(2000);
        HubFixture::settle(ViewNavigator::SLIDE_MS);
        return HubFixture::lobby() && CData::regionsViewState.isShowing;
    }
    // The server drops the link; the hub reconnects 2 s later.
    bool reconnect(int handshakes)
    {
        if (!sandbox->drop({{"uid", uid}}))
            return false;
        if (!QTest::qWaitFor([this] { return !CData::socketLogic->isConnected(); }, WaitMs))
            return false;
        HubFixture::settle(SocketLogic::RECONNECT_DELAY_MS);
        return waitHandshakes(handshakes);
    }
    bool addItem(const QJsonObject &item)
    {
        return sandbox->call("POST", "/control/inbox", {{"uid", uid}, {"item", item}}).ok();
    }
    bool lock(const QString &notice)
    {
        return sandbox->call("POST", "/control/inbox", {{"uid", uid}, {"locked", notice}}).ok();
    }
    // The lobby's badge toggles the panel.
    Inbox *openPanel()
    {
        HubFixture::lobby()->showMessagesMenu_clickHandler();
        HubFixture::settle(Inbox::INPUT_SETUP_MS);
        return HubFixture::lobby()->inbox;
    }
    void closePanel()
    {
        HubFixture::lobby()->showMessagesMenu_clickHandler();
        HubFixture::settle(OverlayMenu::FADE_MS + 40);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Rows with pictures are built once their pictures came or failed.
    static bool rowsComplete(Inbox *panel)
    {
        return QTest::qWaitFor(
            [panel] {
                const auto rows = panel->rows();
                return std::all_of(rows.begin(), rows.end(), [](InboxItem *r) { return r->isComplete(); });
            },
            WaitMs);
    }
    static QStringList texts(Inbox *panel)
    {
        QStringList out;
        for (InboxItem *row : panel->rows())
            out << (row->textLabel() ? row->textLabel()->text() : QString());
        return out;
    }

private slots:
    void initTestCase()
    {
        sandbox = std::make_unique<SandboxControl>();
        QVERIFY2(sandbox->isValid(), qPrintable(sandbox->error()));
    }
    void init()
    {
        QVERIFY(sandbox->reset());
        HubFixture::resetSession();
        HubFixture::pointAtGame(*sandbox);
        QString error;
        QVERIFY2(HubFixture::loadAppSettings(*sandbox, &error), qPrintable(error));
        Config::THUMB_URL = sandbox->webUrl() + "/thumb";
        uid = HubFixture::signIn(*sandbox);
    }

    // 0.4 s after the handshake the first pull brings the tester's six
    // items; the badge counts them once a pull ends while the lobby shows.
    void firstPullAndTheBadge()
    {
        HubFixture f(false);
        restartService();
        makeHub(f);
        QVERIFY(waitHandshakes(1));
        HubFixture::settle(Messages::INIT_DELAY_MS - 1);
        QVERIFY(pulls(300).isEmpty());
        QVERIFY(pullNow(1, 0));
        const QJsonObject form = pulls().first()["form"].toObject();
        QCOMPARE(form["account_id"].toString(), uid);
        QVERIFY(form["access_token"].toString().startsWith("sha256:"));
        QVERIFY(!form.contains("check_time"));
        QCOMPARE(inbox()->messageList.size(), 6);
        QCOMPARE(inbox()->unreadCount, 6);
        QCOMPARE(PersistentStore::get(Messages::listKey(uid)).toArray(), inbox()->messageList);

        // The lobby is built without a count; the next pull brings it.
        HubFixture::settle(2000);
        HubFixture::settle(ViewNavigator::SLIDE_MS);
        QVERIFY(HubFixture::lobby());
        QVERIFY(!HubFixture::lobby()->notifyBadge->isBadgeShowing());
        QVERIFY(reconnect(2));
        QVERIFY(pullNow(Messages::INIT_DELAY_MS, 1));
        QCOMPARE(pulls().last()["form"]["check_time"].toString(),
                 inbox()->messageList.last()["time_detail"].toString());
        QCOMPARE(HubFixture::lobby()->notifyBadge->badgeText(), QString("6"));

        // Opening the panel shows them all: the count goes.
        Inbox *panel = openPanel();
        QVERIFY(panel);
        QVERIFY(rowsComplete(panel));
        QCOMPARE(panel->rows().size(), 6);
        QVERIFY(!HubFixture::lobby()->notifyBadge->isBadgeShowing());
        QCOMPARE(inbox()->unreadCount, 0);
        // The picture came through the resizer; the guide page is a link.
        QVERIFY(panel->rows().at(3)->picture());
        QVERIFY(panel->rows().at(4)->textLabel()->text().startsWith(InboxItem::LINK_TEXT));
        HubFixture::settle(Inbox::SCROLL_AGAIN_MS);
        saveShot(Stage::instance(), "inbox-sandbox-tester");
    }

    // A message to support shows at once as a temporary row, and the next
    // pull brings it back as the player's own item.
    void sentMessageComesBack()
    {
        HubFixture f(false);
        restartService();
        QVERIFY(enterLobby(f));
        Inbox *panel = openPanel();
        QVERIFY(panel && panel->chatInput);
        panel->chatInput->setText("  Tôi nạp thẻ chưa nhận được Bảo  ");
        panel->buttonSend_clickHandler();
        QVERIFY(QTest::qWaitFor([panel] { return !panel->isSending; }, WaitMs));
        QCOMPARE(texts(panel).last(), QString("Tôi nạp thẻ chưa nhận được Bảo - vừa gửi"));
        QCOMPARE(panel->chatInput->text(), QString());
        const QJsonObject upload = sandbox->log("kind=web&path=/game/feedback2/image_upload").last()["form"].toObject();
        QCOMPARE(upload["feedback_description"].toString(), QString("Tôi nạp thẻ chưa nhận được Bảo"));
        QCOMPARE(upload["account_id"].toString(), uid);

        QVERIFY(pullNow(Messages::PULL_INTERVAL_MS, 1));
        const auto rows = panel->rows();
        QCOMPARE(rows.size(), 7);
        QVERIFY(rows.last()->isOwn());
        QCOMPARE(rows.last()->item["from"].toInt(), 1);
        QVERIFY(rows.last()->item["account_avatar"].toString().startsWith(sandbox->webUrl()));
        QVERIFY(!texts(panel).last().endsWith(Inbox::JUST_SENT));
        QVERIFY(texts(panel).last().startsWith("Tôi nạp thẻ chưa nhận được Bảo - "));
        QVERIFY(inbox()->tempList.isEmpty());
    }

    // An operator's item reaches the open panel with the next pull, within 60 s.
    void operatorItemReachesTheOpenPanel()
    {
        HubFixture f(false);
        restartService();
        QVERIFY(enterLobby(f));
        Inbox *panel = openPanel();
        QCOMPARE(panel->rows().size(), 6);
        QVERIFY(addItem({{"type", 1}, {"message", "Yêu cầu của quý khách đã được xử lý"}}));
        QVERIFY(pullNow(Messages::PULL_INTERVAL_MS, 1));
        QCOMPARE(panel->rows().size(), 7);
        QVERIFY(texts(panel).last().startsWith("Yêu cầu của quý khách đã được xử lý - "));
        QCOMPARE(inbox()->unreadCount, 0);
        QVERIFY(!HubFixture::lobby()->notifyBadge->isBadgeShowing());
    }

    // A notice without new items shows at the next opening; so does its end.
    void lockAtTheNextOpening()
    {
        HubFixture f(false);
        restartService();
        QVERIFY(enterLobby(f));
        Inbox *panel = openPanel();
        QVERIFY(panel->chatInput->isVisible());
        const QString notice = QStringLiteral("Quý khách tạm thời không thể gửi tin đến bộ phận hỗ trợ");
        QVERIFY(lock(notice));
        QVERIFY(pullNow(Messages::PULL_INTERVAL_MS, 1));
        QCOMPARE(inbox()->locked, notice);
        QVERIFY(panel->chatInput->isVisible());
        closePanel();
        panel = openPanel();
        QVERIFY(!panel->chatInput);
        QCOMPARE(panel->lockedLabel->text(), notice);
        QVERIFY(rowsComplete(panel));
        HubFixture::settle(Inbox::SCROLL_AGAIN_MS);
        saveShot(Stage::instance(), "inbox-sandbox-locked");

        QVERIFY(lock(""));
        QVERIFY(pullNow(Messages::PULL_INTERVAL_MS, 2));
        QVERIFY(inbox()->locked.isEmpty());
        closePanel();
        panel = openPanel();
        QVERIFY(panel->chatInput && panel->chatInput->isVisible());
        QVERIFY(!panel->lockedLabel);
    }

    // A token the service did not issue to the player: nothing changes.
    void wrongTokenChangesNothing()
    {
        HubFixture f(false);
        restartService();
        QVERIFY(enterLobby(f));
        const QJsonArray before = inbox()->messageList;
        const QString checkTime = inbox()->check_time;
        QVERIFY(addItem({{"type", 1}, {"message", "Không đến được"}}));
        QJsonObject record = CData::userInfo.toObject();
        record["access_token"] = "not-issued";
        CData::userInfo = record;
        QVERIFY(pullNow(Messages::PULL_INTERVAL_MS, 1));
        QCOMPARE(inbox()->messageList, before);
        QCOMPARE(inbox()->check_time, checkTime);
        QCOMPARE(PersistentStore::get(Messages::listKey(uid)).toArray(), before);
    }

    // A new start reads the stored list and asks only for what is newer.
    void restartKeepsTheList()
    {
        HubFixture f(false);
        restartService();
        QVERIFY(enterLobby(f));
        inbox()->updateAllRead();
        const QJsonArray kept = inbox()->messageList;
        QVERIFY(addItem({{"type", 0}, {"message", "Quý khách nhận được 5.000 Bảo"}}));

        restartService();
        QVERIFY(inbox()->messageList.isEmpty());
        QVERIFY(reconnect(2));
        QVERIFY(pullNow(Messages::INIT_DELAY_MS, 1));
        QCOMPARE(pulls().last()["form"]["check_time"].toString(), kept.last()["time_detail"].toString());
        QCOMPARE(inbox()->messageList.size(), kept.size() + 1);
        QCOMPARE(inbox()->messageList.last()["message"].toString(), QString("Quý khách nhận được 5.000 Bảo"));
        QCOMPARE(inbox()->unreadCount, 1);
        QCOMPARE(HubFixture::lobby()->notifyBadge->badgeText(), QString("1"));
    }
};

QTEST_MAIN(TestInboxSandbox)
#include "tst_inbox_sandbox.moc"
