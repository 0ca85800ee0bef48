// Events and rewards against the sandbox's promotions: the handshake's event
// icons and their details, "event info" adding and removing one, the event
// list with packaged and remote banners, the lucky-gift badge, wheel and
// spin into the player's Bảo, and an online gift claimed too early, then
// granted. The app's own delays run on the manual clock; the network is
// waited for.
#include "DialogOnTop.h"
#include "HubFixture.h"
#include "SandboxControl.h"

#include "components/CountDownTimer.h"
#include "components/LuckyGiftItem.h"
#include "components/MobileAutoSizeButton.h"
#include "components/MobileImageButton.h"
#include "events/CEvent.h"
#include "events/GameEvent.h"
#include "views/EventListDialog.h"
#include "views/LuckyGiftTableView.h"
#include "views/RewardDialog.h"
#include "views/base/BadgedIcon.h"
#include "views/stage/Box.h"
#include "views/stage/HGroup.h"
#include "views/stage/Label.h"
#include "views/stage/Picture.h"
#include "views/user/UserShortInformation.h"

#include <QJsonArray>
#include <QTest>

class TestEventsSandbox : public QObject
{
    Q_OBJECT
    std::unique_ptr<SandboxControl> sandbox;
    QString uid;

    static bool waitFor(const std::function<bool()> &condition) { return HubFixture::waitSettling(condition); }
    static DialogOnTop topDialog() { return {}; }
    template <class T> static T *top() { return qobject_cast<T *>(CPopUp::topPopUp()); }

    static DisplayObject *eventIcon(const QString &code)
    {
        for (DisplayObject *c : HubFixture::lobby()->gameEventListControl->displayChildren())
            if (c->name() == GameEvent::ICON_PREFIX + code)
                return c;
        return nullptr;
    }
    static QStringList eventIcons()
    {
        QStringList out;
        for (DisplayObject *c : HubFixture::lobby()->gameEventListControl->displayChildren())
            if (c->name().startsWith(GameEvent::ICON_PREFIX))
                out << c->name().mid(GameEvent::ICON_PREFIX.size());
        return out;
    }
    static QString badgeOf(DisplayObject *icon)
    {
        auto *box = findDisplay<Box>(icon);
        return box ? findDisplay<Label>(box)->text() : QString();
    }
    // The last push of "game reward" of that kind the sandbox sent.
    QJsonObject lastReward(const QString &kind)
    {
        QJsonObject found;
        for (const QJsonValue e : sandbox->log("kind=socket&dir=out&name=game%20reward&uid=" + uid))
            if (e["body"]["kind"].toString() == kind)
                found = e["body"].toObject();
        return found;
    }
    QJsonObject account()
    {
        for (const QJsonValue a : sandbox->state()["accounts"].toArray())
            if (a["uid"].toString() == uid)
                return a.toObject();
        return {};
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
        HubFixture::pointAt(*sandbox);
        uid = HubFixture::signIn(*sandbox);
        CData::announcementShown = true;
        CData::eventList = {};
        CData::luckyGiftArray = {};
        CData::luckyGiftCount = 0;
        CEvent::stop();
        QVERIFY(HubFixture::applyHello());
        Config::ANNOUNCEMENTS = {};
    }
    void cleanup()
    {
        CPopUp::removeAllPopUp();
        CEvent::stop();
    }

    // The handshake's events as badged icons before the lobby's own; a tap
    // shows the server's rules of that code; pushes add and remove icons.
    void iconsDetailsAndPushes()
    {
        HubFixture f(false);
        QVERIFY(f.enterShownLobby());
        const QStringList icons = eventIcons();
        QCOMPARE(QSet<QString>(icons.begin(), icons.end()), (QSet<QString>{"daily", "nap_the_x2", "ban6"}));
        QCOMPARE(HubFixture::lobby()->gameEventListControl->displayChildren().at(3), HubFixture::lobby()->helpIcon());
        QCOMPARE(badgeOf(eventIcon("nap_the_x2")), QString("3"));
        QCOMPARE(badgeOf(eventIcon("daily")), QString("1"));
        QCOMPARE(badgeOf(eventIcon("ban6")), QString());
        QVERIFY(waitFor([] { return findDisplay<Picture>(eventIcon("daily"))->hasSource(); }));
        saveShot(Stage::instance(), "events-sandbox-lobby-icons");

        clickItem(Stage::instance(), eventIcon("nap_the_x2"));
        QVERIFY(V::isLoadingDialogShowing);
        QVERIFY(waitFor([] { return topDialog(); }));
        QVERIFY(!V::isLoadingDialogShowing);
        QCOMPARE(topDialog()->message(),
                 QString("Nạp thẻ trong tuần này nhận gấp đôi Bảo.\n\nÁp dụng cho thẻ từ 50.000đ trở lên."));
        CPopUp::removeAllPopUp();
        clickItem(Stage::instance(), eventIcon("daily"));
        QVERIFY(waitFor([] { return topDialog(); }));
        QCOMPARE(topDialog()->message(), QString("Đăng nhập mỗi ngày nhận 1.000 Bảo."));
        CPopUp::removeAllPopUp();

        // Added: one icon at the row's start and the event's message.
        const QJsonObject tet{{"code", "tet_2025"},
                              {"avatar", sandbox->webUrl() + "/img/event/ban6.png"},
                              {"inumber", QJsonObject{{"region", 7}}},
                              {"message", "Sự kiện Tết bắt đầu!"},
                              {"title", "Tết"}};
        QCOMPARE(sandbox->call("POST", "/control/events", tet).json["sent"].toInt(), 1);
        QVERIFY(waitFor([] { return !eventIcons().isEmpty() && eventIcons().first() == "tet_2025"; }));
        QCOMPARE(badgeOf(eventIcon("tet_2025")), QString("7"));
        QVERIFY(waitFor([] { return topDialog(); }));
        QCOMPARE(topDialog()->message(), QString("Sự kiện Tết bắt đầu!"));
        CPopUp::removeAllPopUp();
        // Replaced: the row redrawn with the new count.
        QJsonObject more = tet;
        more.insert("inumber", QJsonObject{{"region", 8}});
        more.insert("message", "");
        sandbox->call("POST", "/control/events", more);
        QVERIFY(waitFor([] { return eventIcon("tet_2025") && badgeOf(eventIcon("tet_2025")) == "8"; }));
        QCOMPARE(eventIcons().size(), 4);
        QVERIFY(!topDialog());
        // Removed: its message first, then the icon goes.
        QVERIFY(sandbox->call("DELETE", "/control/events/tet_2025").ok());
        QVERIFY(waitFor([] { return !eventIcon("tet_2025"); }));
        QVERIFY(waitFor([] { return topDialog(); }));
        QCOMPARE(topDialog()->message(), QString("Sự kiện \"Tết\" đã kết thúc."));
        QCOMPARE(CData::gameEvent->gameEventList().value("tet_2025"), QJsonValue(QJsonValue::Null));
        // The rooms screen draws the same events with its own counts.
        QVERIFY(CData::gameEvent->gameEventList().value("nap_the_x2").isObject());
    }

    // Due at the lobby's start: the list shows a second after the reply; the
    // invitation's packaged banner, the remote ones loaded; the event button
    // opens it again; the drop-down banner's chain is armed.
    void eventList()
    {
        QVERIFY(sandbox->setOptions({{"show_event_list", true}, {"pop_down_event_list", true}}));
        QVERIFY(HubFixture::applyHello());
        HubFixture f(false);
        QVERIFY(f.enterShownLobby());
        QVERIFY(waitFor([] { return CData::eventList.size() == 5; }));
        QVERIFY(CEvent::isArmed());
        QCOMPARE(CData::fbEvent.value("image_url"), QJsonValue("event_invitefb.jpg"));
        QVERIFY(waitFor([] { return top<EventListDialog>(); }));
        EventListDialog *list = top<EventListDialog>();
        QCOMPARE(list->banners.size(), 5);
        QCOMPARE(list->events.first().value("code"), QJsonValue("invitefb"));
        for (int i = 0; i < 3; ++i)
            QVERIFY(list->banners.at(i)->hasSource());
        QVERIFY(waitFor([list] { return list->banners.at(3)->hasSource() && list->banners.at(4)->hasSource(); }));
        QCOMPARE(list->banners.at(3)->source().size(), QSize(700, 143));
        saveShot(Stage::instance(), "events-sandbox-list");
        clickItem(Stage::instance(), list->banners.at(1));
        QVERIFY(waitFor([] { return topDialog(); }));
        QCOMPARE(topDialog()->message(),
                 QString("Nạp thẻ trong tuần này nhận gấp đôi Bảo.\nÁp dụng cho thẻ từ 50.000đ trở lên."));
        CPopUp::removeAllPopUp();
        clickItem(Stage::instance(), HubFixture::lobby()->eventsIcon());
        QVERIFY(top<EventListDialog>());
        QCOMPARE(top<EventListDialog>()->banners.size(), 5);
    }

    // The badge's count, the wheel on a tap, a spin to the server's cell and
    // its coins in the player's Bảo; with no turns left the button stays off.
    void luckyGift()
    {
        HubFixture f(false);
        QVERIFY(f.enterShownLobby());
        QVERIFY(waitFor([] { return HubFixture::lobby()->luckGiftBadge->badgeText() == QLatin1String("3"); }));
        QVERIFY(CData::luckyGiftArray.size() == 22);
        clickItem(Stage::instance(), HubFixture::lobby()->luckGiftBadge);
        QVERIFY(waitFor([] { return HubFixture::lobby()->luckGiftTableView; }));
        LuckyGiftTableView *wheel = HubFixture::lobby()->luckGiftTableView.data();
        QVERIFY(!V::isLoadingDialogShowing);
        QCOMPARE(wheel->okButton->label(), QString("Quay thưởng (3)"));
        QVERIFY(wheel->cellAt(21)->picture->hasSource());
        for (int turn = 2; turn >= 0; --turn) {
            const double before = CData::userHandshakeData.value("cc").toDouble();
            clickItem(Stage::instance(), wheel->okButton);
            QVERIFY(waitFor([wheel] { return wheel->isSpinning(); }));
            if (turn == 2)
                saveShot(Stage::instance(), "events-sandbox-wheel-spinning");
            QVERIFY(waitFor([wheel] { return !wheel->isSpinning(); }));
            const QJsonObject push = lastReward("lucky");
            QCOMPARE(wheel->litIndex(), push["index"].toInt());
            QCOMPARE(push["number_of_turn"].toInt(), turn);
            QCOMPARE(wheel->okButton->label(), Regions::spinCaption(turn));
            QCOMPARE(wheel->okButton->isEnabled(), turn != 0);
            if (push.contains("reward")) {
                RewardDialog *reward = top<RewardDialog>();
                QVERIFY(reward);
                QCOMPARE(reward->title->text(), QString("Thưởng quà MAY MẮN"));
                QCOMPARE(reward->coin->text(), Common::formatVND(push["reward"]["coin"]) + " Bảo");
                QCOMPARE(CData::userHandshakeData.value("cc").toDouble(), before + push["reward"]["coin"].toDouble());
                QCOMPARE(HubFixture::lobby()->userShortInformation->userCoin->text(), Common::formatVND(push["cc"]) + " Bảo");
                clickItem(Stage::instance(), reward->closeButton);
            } else {
                QCOMPARE(wheel->cellAt(push["index"].toInt())->rewardName(), QString("lost"));
                QCOMPARE(CData::userHandshakeData.value("cc").toDouble(), before);
            }
            QCOMPARE(account()["cc"].toDouble(), CData::userHandshakeData.value("cc").toDouble());
        }
        QCOMPARE(HubFixture::lobby()->luckGiftBadge->isBadgeShowing(), false);
        saveShot(Stage::instance(), "events-sandbox-wheel-after");
        clickItem(Stage::instance(), wheel->closeIcon);
        QVERIFY(!HubFixture::lobby()->luckGiftTableView);
    }

    // The handshake's gift is ready, but the server starts it anew before the
    // tap: the claim is refused and the picture stays off. Made ready, the
    // next lobby claims it: the reward, the Bảo, the next gift counting.
    void onlineGiftTooEarlyThenGranted()
    {
        QVERIFY(sandbox->call("POST", "/control/onlinegift", {{"uid", uid}, {"ready", true}}).ok());
        HubFixture f(false);
        QVERIFY(f.enterShownLobby());
        CountDownTimer *clock = HubFixture::lobby()->onlineCountDownTimer;
        QCOMPARE(clock->timerLabel->text(), CountDownTimer::READY_TEXT);
        QVERIFY(clock->isImageEnabled());
        QVERIFY(sandbox->call("POST", "/control/onlinegift", {{"uid", uid}, {"minutes", 5}}).ok());
        clickItem(Stage::instance(), clock->timerImage);
        QVERIFY(V::isLoadingDialogShowing);
        QVERIFY(waitFor([] { return !V::isLoadingDialogShowing; }));
        QVERIFY(waitFor([this] { return !lastReward("onlinetime").isEmpty(); }));
        QCOMPARE(lastReward("onlinetime")["success"], QJsonValue(false));
        QVERIFY(!clock->isImageEnabled());
        QCOMPARE(clock->timerLabel->text(), CountDownTimer::READY_TEXT);
        QVERIFY(!top<RewardDialog>());
        // A tap on the disabled picture sends nothing.
        const int claims = sandbox->log("kind=socket&dir=in&name=game%20reward&uid=" + uid).size();
        clickItem(Stage::instance(), clock->timerImage);
        f.settle(100);
        QCOMPARE(sandbox->log("kind=socket&dir=in&name=game%20reward&uid=" + uid).size(), claims);

        QVERIFY(sandbox->call("POST", "/control/onlinegift", {{"uid", uid}, {"ready", true}}).ok());
        f.showLobby();
        clock = HubFixture::lobby()->onlineCountDownTimer;
        QVERIFY(clock->isImageEnabled());
        saveShot(Stage::instance(), "events-sandbox-gift-ready");
        const double before = CData::userHandshakeData.value("cc").toDouble();
        clickItem(Stage::instance(), clock->timerImage);
        QVERIFY(waitFor([] { return top<RewardDialog>(); }));
        RewardDialog *reward = top<RewardDialog>();
        QCOMPARE(reward->title->text(), QString("Quà online"));
        QCOMPARE(reward->coin->text(), QString("5.000 Bảo"));
        QCOMPARE(reward->exp->text(), QString("20 K.Nghiệm"));
        QCOMPARE(CData::userHandshakeData.value("cc").toDouble(), before + 5000);
        QCOMPARE(HubFixture::lobby()->userShortInformation->userCoin->text(),
                 Common::formatVND(QJsonValue(before + 5000)) + " Bảo");
        QCOMPARE(CData::userHandshakeData.value("exp"), QJsonValue(30));
        // The next gift, ten minutes, counts on the lobby.
        QVERIFY(!clock->isImageEnabled());
        QCOMPARE(clock->remainSeconds, 600);
        QCOMPARE(clock->timerLabel->text(), QString("10:00"));
        saveShot(Stage::instance(), "events-sandbox-gift-granted");
    }
};

QTEST_MAIN(TestEventsSandbox)
#include "tst_events_sandbox.moc"
