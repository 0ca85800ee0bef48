// The friends screens over a loopback friends service and a recorded server
// link: the friend rows' forms and their "Vào chơi"; the person rows' texts,
// friend-state button and actions; the lobby's pop-up (cache, answer, empty
// texts, place, the people search and social buttons); the table's pop-up
// (0.5 s, the invitations); the people search (pages of 10 and 9, show more,
// a superseded search); the request prompt's three roads. Pictures of each
// go to the screenshot folder.

#include "FakeSocialInvitation.h"
#include "LobbySends.h"
#include "LoopbackHttpServer.h"
#include "TableHub.h"

#include "Assets.h"
#include "Device.h"
#include "components/CTextInput.h"
#include "components/ColoredButton.h"
#include "components/FriendOnlineItem.h"
#include "components/PersonItem.h"
#include "social/FriendInstantMenu.h"
#include "social/FriendRequestPrompt.h"
#include "social/Friends.h"
#include "views/FindPeopleView.h"
#include "views/FriendOnlineMenu.h"
#include "views/base/BadgedIcon.h"
#include "views/stage/Label.h"
#include "views/stage/Picture.h"
#include "views/stage/PushButton.h"
#include "views/stage/Scroller.h"
#include "views/user/UserProfile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

namespace {

using Answer = LoopbackHttpServer::Answer;

// Builds a friend as the service sends it. The table id follows from the table name:
// friendRow("a1", "An", true, "Bàn 3") gets "t-a1", and an empty name gives an empty id, meaning
// no table.
QJsonObject friendRow(const QString &id, const QString &name, bool ol, const QString &tn = "", double cc = 1250000)
{
    return {{"id", id},
            {"n", name},
            {"a", ""},
            {"cc", cc},
            {"ol", ol},
            {"tn", tn},
            {"table_id", tn.isEmpty() ? QString() : "t-" + id}};
}

// Builds a person for the search and the request list. f holds the friend state as the flags sent,
// received and friend; mc is the number of mutual friends and pc the number of hands played
// together.
QJsonObject personRow(const QString &id, const QString &name, const QJsonObject &f, int mc = 0, int pc = 0)
{
    return {{"id", id}, {"n", name}, {"a", ""}, {"cl", QJsonObject{{"t", "Binh nhì"}}},
            {"mc", mc}, {"pc", pc},  {"f", f}};
}

// Numbers the people upwards from the given start, so pages can be told apart: people(9, 10) gives
// p10 to p18, which follows on from people(10) with p0 to p9.
QJsonArray people(int count, int from = 0)
{
    QJsonArray list;
    for (int i = 0; i < count; ++i)
        list.append(personRow(QString("p%1").arg(from + i), QString("Người %1").arg(from + i), {}));
    return list;
}

// Compares pixels rather than texture names, so it tells what the row really shows.
bool samePicture(const Picture *p, const QString &texture)
{
    return p->source().toImage() == Assets::getTexture(texture).toImage();
}

// Returns the first pop-up of the wanted type, or null if there is none. An entry whose pointer is
// null is passed over, since qobject_cast of null gives null.
template <class T> T *popUp()
{
    for (const auto &p : CPopUp::childList)
        if (auto *t = qobject_cast<T *>(p.data()))
            return t;
    return nullptr;
}

QString captionOf(PushButton *b)
{
    return b->label();
}

} // namespace

// Tests of a lone row use a bare stage; those that need the lobby, the table or the friends
// service build a Fixture. Much of the state is global (CData, Language, V, CPopUp), so what a
// test sets there has to be undone by the Fixture's destructor or by cleanup.
class TestFriendMenus : public QObject
{
    Q_OBJECT

    // The app in its lobby, the friends service on a loopback web service
    // with an answer queue per path, and the screens' sends recorded.
    struct Fixture
    {
        // Members are destroyed in reverse order, so the recorder and the web service go before
        // the hub they were built after.
        TableHub hub;
        LoopbackHttpServer web;
        LobbySends sends;
        // This initialiser runs before the constructor body replaces the address, so it holds the
        // old value for the destructor to put back.
        QString pushServer = Language::PUSH_SERVER_URL;

        Fixture()
        {
            Language::PUSH_SERVER_URL = web.url(QString());
            CData::userInfo = QJsonObject{{"_id", "u1"}, {"access_token", "tok"}};
            // Answers for these paths are queued and handed out one per request. A test therefore
            // queues an answer before the step that causes the request.
            web.answerInTurn({"/friends/online_and_request", "/friends/online_first", "/friends/people/find",
                              "/friends/friend_action", "/friends/invite"});
        }
        ~Fixture()
        {
            Language::PUSH_SERVER_URL = pushServer;
            // The caches are global; left filled, they would give the next test's menus rows it
            // never set up.
            FriendsData::clearCaches();
        }
        void answer(const QByteArray &path, const Answer &a) { web.enqueue(path, a); }
        int asked(const QByteArray &path) const { return web.requestCount(path); }
        // Waits for the n-th request of the path and for what it brings.
        bool answeredAfter(const QByteArray &path, int n)
        {
            // n counts the requests of this path since the fixture was made, not since the last
            // call, which is why the tests pass 1, 2, 3 and so on.
            if (!QTest::qWaitFor([&] { return asked(path) >= n; }, 5000))
                return false;
            // The count rises when the request arrives, before the client has read the answer. The
            // 60 ms cover that gap for prompt answers; a test with a delayed answer has to wait
            // longer itself.
            QTest::qWait(60);
            HubFixture::settle();
            return true;
        }
        // Null whenever the current view is not the lobby, for example after enterTable.
        Regions *lobby() const { return qobject_cast<Regions *>(CData::regionsViewState.control.data()); }
        FriendOnlineMenu *openLobbyMenu()
        {
            // This handler toggles: called while the menu is open it closes it, so openLobbyMenu
            // may be used only when the menu is closed.
            lobby()->showFriendOnlineMenu_clickHandler();
            HubFixture::settle(OverlayMenu::FADE_MS + 20);
            return lobby()->friendOnlineMenu;
        }
    };

private slots:
    void cleanup()
    {
        // Runs after each test function and each data row, when the Fixture on the test's stack is
        // already gone. Nothing here may rely on the hub or the web service.
        CPopUp::removeAllPopUp();
        V::hideLoadingDialog();
        Device::setManufacturer(QString());
        // The fake in socialButton lives on that test's stack, so the global pointer to it must
        // not last into the next test.
        SocialInvitation::setInstance(nullptr);
        Dialog::makeFacebookFriendsInvite = {};
        Assets::resetBlockedAvatars();
        CData::userInfo = QJsonValue(QJsonValue::Undefined);
    }

    // The forms of a friend row.
    void friendRows_data()
    {
        QTest::addColumn<QJsonObject>("row");
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("join");
        // Heights are in design units and are multiplied by CData::ratio in the comparison. A row
        // is 40 high without a state line and 48 with one.
        QTest::addColumn<qreal>("height");
        QTest::newRow("offline, no table") << friendRow("a", "An", false) << "" << false << 40.0;
        QTest::newRow("online") << friendRow("a", "An", true) << "Đang online" << false << 48.0;
        // The table decides ahead of the online flag: a friend marked offline but sitting at a
        // table still shows the table and can be joined.
        QTest::newRow("at a table, offline")
            << friendRow("a", "An", false, "Bàn 3") << "Đang chơi: Bàn 3" << true << 48.0;
        QTest::newRow("at a table, online")
            << friendRow("a", "An", true, "Bàn 3") << "Đang chơi: Bàn 3" << true << 48.0;
    }
    void friendRows()
    {
        QFETCH(QJsonObject, row);
        QFETCH(QString, state);
        QFETCH(bool, join);
        QFETCH(qreal, height);
        StageFixture stage;
        const qreal r = CData::ratio;
        FriendOnlineItem item(300 * r);
        item.bindData(row);
        QCOMPARE(item.nameLabel()->text(), QString("An"));
        QCOMPARE(item.coinLabel()->text(), QString("Số bảo: 1.250.000"));
        // A row without a state has no label at all, so null is read as an empty text to match the
        // table's first row.
        QCOMPARE(item.stateLabel() ? item.stateLabel()->text() : QString(), state);
        QCOMPARE(item.isJoinShown(), join);
        QCOMPARE(item.height(), height * r);
        QVERIFY(!item.inviteButton());
        QVERIFY(item.separatorsShown());
        // The name may use the row's width less the avatar and a gap of 10, all scaled by the
        // ratio.
        QCOMPARE(item.nameLabel()->maxWidth(), 300 * r - (FriendOnlineItem::AVATAR_SIZE + 10) * r);
        // The invite button depends on bindData's second argument, not on the row's data: the same
        // row shows none without it.
        FriendOnlineItem withInvite(300 * r);
        withInvite.bindData(row, true);
        QVERIFY(withInvite.inviteButton());
    }

    // "Vào chơi" joins the friend's table with the wait under watch; at the
    // player's own table it sends nothing. A tap beside the buttons opens the
    // profile, whose avatar change reloads the row's avatar.
    void joinAndProfile()
    {
        Fixture f;
        const qreal r = CData::ratio;
        auto *item = new FriendOnlineItem(300 * r);
        item->bindData(friendRow("a1", "An", true, "Bàn 3"));
        f.lobby()->addChild(item);
        // Clicks through the stage instead of calling the handler, so the test also covers which
        // item the tap reaches.
        clickItem(Stage::instance(), item->joinButton());
        // The id "t-a1" is the one friendRow made from the friend's id.
        QCOMPARE(f.sends.last("play now").body, (QJsonObject{{"ispwf", true}, {"table_id", "t-a1"}}));
        QVERIFY(V::isLoadingDialogShowing);
        QVERIFY(LobbyLink::isWatching());
        // The button lies on the row, and a tap on the row opens the profile; a tap on the button
        // must not do both.
        QVERIFY(!popUp<UserProfile>());
        // The wait lasts until the server's own "play now" push comes back; sending the request
        // does not end it.
        f.hub.push("play now", QJsonObject{{"type", 1}});
        f.hub.settle();
        QVERIFY(!V::isLoadingDialogShowing);

        // A third of the way across and 5 below the top edge is a point on the row with no button
        // under it.
        clickItem(Stage::instance(), item, {item->width() / 3, 5});
        auto *profile = popUp<UserProfile>();
        QVERIFY(profile);
        QCOMPARE(profile->userInfo, (QJsonObject{{"id", "a1"}}));
        QVERIFY(samePicture(item->avatar(), "avatar"));
        // The row had no avatar address until now. Blocking goes by address, so row and block list
        // must hold the same one before the callback makes the row load its avatar again.
        item->info.insert("a", "http://127.0.0.1:1/a1.png");
        Assets::blockAvatar("http://127.0.0.1:1/a1.png");
        profile->avatarBlockCallBack("a1");
        QVERIFY(samePicture(item->avatar(), "avatar_blocked"));
        CPopUp::removeAllPopUp();

        // At that very table: nothing. The lobby's row went with the lobby;
        // the table's friends list has its own.
        f.hub.enterTable();
        // Puts the player at the friend's table by giving the current table the id that friendRow
        // derives for "a1".
        CData::objTableInfo.insert("id", "t-a1");
        auto *atTable = new FriendOnlineItem(300 * r);
        atTable->bindData(friendRow("a1", "An", true, "Bàn 3"));
        V::tableView->addChild(atTable);
        // The first half of the test has already sent one "play now", so the count is compared
        // with its earlier value and not with zero.
        const int before = f.sends.count("play now");
        atTable->join_clickHandler();
        QCOMPARE(f.sends.count("play now"), before);
    }

    // The mutual line and the level of a person row.
    void personTexts_data()
    {
        QTest::addColumn<int>("mc");
        QTest::addColumn<int>("pc");
        QTest::addColumn<QString>("mutual");
        // A count of zero drops its whole phrase, and the line break appears only between two
        // phrases.
        QTest::newRow("both") << 3 << 5 << "3 bạn chung\nĐã chơi cùng 5 ván";
        QTest::newRow("hands only") << 0 << 5 << "Đã chơi cùng 5 ván";
        QTest::newRow("mutual only") << 3 << 0 << "3 bạn chung";
        QTest::newRow("neither") << 0 << 0 << "";
    }
    void personTexts()
    {
        QFETCH(int, mc);
        QFETCH(int, pc);
        QFETCH(QString, mutual);
        StageFixture stage;
        PersonItem item(290 * CData::ratio);
        item.bindData(personRow("p1", "Lan", {}, mc, pc));
        QCOMPARE(item.mutualLabel()->text(), mutual);
        QCOMPARE(item.levelLabel()->text(), QString("Cấp bậc: Binh nhì"));
        QCOMPARE(item.nameLabel()->text(), QString("Lan"));
    }

    // The friend-state button, tested in order: sent, received, friend.
    void friendStateButton_data()
    {
        // A plain JSON value and not an object, because the state may be missing altogether, as in
        // the row "nothing".
        QTest::addColumn<QJsonValue>("state");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("next");
        QTest::addColumn<bool>("withDelete");
        QTest::addColumn<qreal>("width");
        QTest::newRow("strangers") << QJsonValue(QJsonObject{}) << "Kết bạn"
                                   << "make" << false << 60.0;
        QTest::newRow("nothing") << QJsonValue() << "Kết bạn"
                                 << "make" << false << 60.0;
        // An answer that reports an error has none of the three flags, so the button falls back to
        // the strangers' form.
        QTest::newRow("a failure") << QJsonValue(QJsonObject{{"err", true}}) << "Kết bạn"
                                   << "make" << false << 60.0;
        QTest::newRow("sent") << QJsonValue(QJsonObject{{"sent", true}}) << "Đã gửi"
                              << "cancel" << false << 60.0;
        // The flag is the number 1 here and true elsewhere; both have to count as set.
        QTest::newRow("received") << QJsonValue(QJsonObject{{"received", 1}}) << "Đồng ý"
                                  << "make" << true << 60.0;
        QTest::newRow("friends") << QJsonValue(QJsonObject{{"friend", true}}) << "Đã kết bạn"
                                 << "un" << false << 80.0;
        // Sent is tested ahead of received, so the button offers to cancel and the delete button
        // goes, although the received flag is set.
        QTest::newRow("sent and received") << QJsonValue(QJsonObject{{"sent", true}, {"received", true}}) << "Đã gửi"
                                           << "cancel" << false << 60.0;
    }
    void friendStateButton()
    {
        QFETCH(QJsonValue, state);
        QFETCH(QString, caption);
        QFETCH(QString, next);
        QFETCH(bool, withDelete);
        QFETCH(qreal, width);
        StageFixture stage;
        PersonItem item(290 * CData::ratio);
        // Starting from a received request puts the delete button there first. The rows that
        // expect none then prove that updateActionButton removes it.
        item.bindData(personRow("p1", "Lan", {{"received", true}}));
        QVERIFY(item.hasDeleteButton());
        item.updateActionButton(state);
        QCOMPARE(captionOf(item.actionButton()), caption);
        // friendAction is what the next tap will send, so it has to change together with the
        // caption.
        QCOMPARE(item.friendAction, next);
        QCOMPARE(item.hasDeleteButton(), withDelete);
        QCOMPARE(item.actionButton()->width(), width * CData::ratio);
    }

    // "make" goes at once; "cancel", "un" and the delete button ask first
    // ("Xác nhận"); each action shows the wait and the answer's state; a
    // failure shows strangers; a row gone before the answer is left alone.
    void personActions()
    {
        Fixture f;
        const QByteArray path = "/friends/friend_action";
        auto *item = new PersonItem(290 * CData::ratio);
        item->bindData(personRow("p1", "Lan", {{"received", true}}));
        f.lobby()->addChild(item);

        // Queued before the click, since the click sends the request without asking.
        f.answer(path, Answer::json(QJsonObject{{"friend", true}}));
        clickItem(Stage::instance(), item->actionButton());
        QVERIFY(V::isLoadingDialogShowing);
        QVERIFY(!popUp<UserProfile>());
        QVERIFY(f.answeredAfter(path, 1));
        QCOMPARE(f.web.lastRequest().queryValue("action"), QString("make"));
        QCOMPARE(f.web.lastRequest().queryValue("friend_id"), QString("p1"));
        QVERIFY(!V::isLoadingDialogShowing);
        QCOMPARE(captionOf(item->actionButton()), QString("Đã kết bạn"));
        QVERIFY(!item->hasDeleteButton());

        // "un" asks; cancel sends nothing, OK does.
        item->actionButton_clickHandler();
        Dialog *ask = HubFixture::topDialog();
        QVERIFY(ask);
        QCOMPARE(ask->title(), QString("Xác nhận"));
        QCOMPARE(ask->message(), QString("Quý khách muốn BỎ kết bạn \nvới \"Lan\"?"));
        ask->close_clickHandler();
        QTest::qWait(50);
        // Still the one request of "make". After a cancelled question there is no event to wait
        // for, hence the fixed 50 ms before the count.
        QCOMPARE(f.asked(path), 1);
        // The answer to "un" says sent, which does not follow from the action. The caption "Đã
        // gửi" below thus shows that the button follows the answer, and it sets up the cancel
        // step.
        f.answer(path, Answer::json(QJsonObject{{"sent", true}}));
        item->actionButton_clickHandler();
        HubFixture::topDialog()->okButton_clickHandler();
        QVERIFY(f.answeredAfter(path, 2));
        QCOMPARE(f.web.lastRequest().queryValue("action"), QString("un"));
        QCOMPARE(captionOf(item->actionButton()), QString("Đã gửi"));

        item->actionButton_clickHandler();
        QCOMPARE(HubFixture::topDialog()->message(), QString("Quý khách muốn HỦY yêu cầu kết bạn \nvới \"Lan\"?"));
        f.answer(path, Answer::withStatus(500));
        HubFixture::topDialog()->okButton_clickHandler();
        QVERIFY(f.answeredAfter(path, 3));
        QCOMPARE(f.web.lastRequest().queryValue("action"), QString("cancel"));
        QCOMPARE(captionOf(item->actionButton()), QString("Kết bạn"));

        // Set by hand because the failure left the strangers' form, which has no delete button.
        item->updateActionButton(QJsonObject{{"received", true}});
        item->actionButtonDelete_clickHandler();
        QCOMPARE(HubFixture::topDialog()->message(), QString("Quý khách muốn XÓA yêu cầu kết bạn\ntừ \"Lan\"?"));
        Answer slow = Answer::json(QJsonObject{});
        // The delay leaves time to delete the row after its request has arrived and before the
        // answer is sent.
        slow.delayMs = 150;
        f.answer(path, slow);
        HubFixture::topDialog()->okButton_clickHandler();
        // Waits for the arrival only; answeredAfter would spend another 60 ms of the 150 before
        // the row is deleted.
        QVERIFY(QTest::qWaitFor([&] { return f.asked(path) == 4; }));
        QCOMPARE(f.web.lastRequest().queryValue("action"), QString("delete"));
        delete item;
        // The answer now finds no row, but the wait dialog belongs to the whole app and has to
        // close all the same.
        QVERIFY(QTest::qWaitFor([] { return !V::isLoadingDialogShowing; }, 3000));
    }

    // The lobby's pop-up: the cache's rows at once, replaced (never doubled)
    // by the answer; the empty texts in red; a failure empties the cache; the
    // panel 40 % wide at the lower left; the badge toggles it.
    void lobbyMenu()
    {
        Fixture f;
        // Fills the cache before the menu opens, with a single friend who is also in the coming
        // answer. If rows were added instead of replaced there would be three in the end, not two.
        CData::friendsAndRequestsArray = {{"online", QJsonArray{friendRow("a1", "An", true)}},
                                          {"request", QJsonArray()}};
        const QByteArray path = "/friends/online_and_request";
        f.answer(path, Answer::json(QJsonObject{
                           {"online", QJsonArray{friendRow("a1", "An", true), friendRow("b2", "Bình", false, "Bàn 2")}},
                           {"request", QJsonArray{personRow("h1", "Hoa", {{"received", true}}, 2)}}}));
        FriendOnlineMenu *menu = f.openLobbyMenu();
        QVERIFY(menu);
        QCOMPARE(menu->onlineRows().size(), 1);
        // The cached row and the loading text show together until the answer is in.
        QCOMPARE(menu->onlineStatus()->text(), FriendOnlineMenu::LOADING_TEXT);
        QVERIFY(f.answeredAfter(path, 1));
        QTRY_COMPARE_WITH_TIMEOUT(menu->onlineRows().size(), 2, 5000);
        QCOMPARE(menu->onlineRows().at(1)->stateLabel()->text(), QString("Đang chơi: Bàn 2"));
        QVERIFY(!menu->onlineStatus());
        QCOMPARE(menu->requestRows().size(), 1);
        QCOMPARE(captionOf(menu->requestRows().first()->actionButton()), QString("Đồng ý"));
        QVERIFY(menu->requestRows().first()->hasDeleteButton());
        // The answer also replaces the cache, from which the next opening takes its first rows.
        QCOMPARE(CData::friendsAndRequestsArray["online"].toArray().size(), 2);
        const qreal w = CData::screenWidth * 0.4;
        QCOMPARE(menu->groupMenu->width(), w);
        // A row is narrower than the panel by 6 on each side and 8 more: at ratio 1 a panel of 400
        // gives rows of 400 - 12 - 8 = 380.
        QCOMPARE(menu->onlineRows().first()->width(), w - 2 * 6 * CData::ratio - 8 * CData::ratio);
        // Mapped to the scene because the panel's own coordinates would not show where it stands
        // on the screen.
        const QRectF panel = menu->groupMenu->mapRectToScene(menu->groupMenu->boundingRect());
        QCOMPARE(panel.left(), 0.0);
        QCOMPARE(panel.bottom(), qreal(CData::screenHeight));
        // Hidden here because no manufacturer is set; socialButton sets an Android one and expects
        // the button.
        QVERIFY(!menu->inviteFacebookFriendButton->isVisible());
        saveShot(Stage::instance(), "friends-lobby-menu");

        // The badge again closes it, and so does a tap beside the panel.
        f.lobby()->showFriendOnlineMenu_clickHandler();
        HubFixture::settle(OverlayMenu::FADE_MS + 20);
        QVERIFY(!f.lobby()->friendOnlineMenu);
        menu = f.openLobbyMenu();
        QVERIFY(f.answeredAfter(path, 2));
        // The menu item reaches beyond its panel, which takes only the left 40 %, so a point 20
        // from the right edge lies beside the panel.
        clickItem(Stage::instance(), menu, {menu->width() - 20, 20});
        HubFixture::settle();
        HubFixture::settle(OverlayMenu::FADE_MS + 20);
        QVERIFY(!f.lobby()->friendOnlineMenu);

        // The next opening shows the last answer at once; a failure then
        // shows both empty texts and empties the cache.
        f.answer(path, Answer::withStatus(500));
        menu = f.openLobbyMenu();
        // Both rows are there before the third request is answered, so they come from the cache.
        QCOMPARE(menu->onlineRows().size(), 2);
        QVERIFY(f.answeredAfter(path, 3));
        // Cached rows do not outlive a failure: they are taken away, and the texts for an empty
        // list take their place.
        QTRY_VERIFY_WITH_TIMEOUT(menu->onlineRows().isEmpty() && menu->requestRows().isEmpty(), 5000);
        QCOMPARE(menu->onlineStatus()->text(), FriendOnlineMenu::NO_ONLINE_TEXT);
        QCOMPARE(menu->onlineStatus()->color(), quint32(0xFF0000));
        QCOMPARE(menu->requestStatus()->text(), FriendOnlineMenu::NO_REQUEST_TEXT);
        // The cache is emptied too, so a later opening would not bring the old rows back.
        QCOMPARE(CData::friendsAndRequestsArray["online"].toArray().size(), 0);

        // The people search closes the pop-up and opens the search.
        menu->findPeople_clickHandler();
        HubFixture::settle(OverlayMenu::FADE_MS + 20);
        QVERIFY(!f.lobby()->friendOnlineMenu);
        QVERIFY(popUp<FindPeopleView>());
    }

    // A late answer reaches no closed pop-up; a trial account gets the
    // registration prompt instead.
    void lobbyMenuClosedAndTrial()
    {
        Fixture f;
        const QByteArray path = "/friends/online_and_request";
        Answer slow = Answer::json(QJsonObject{{"online", QJsonArray{friendRow("a1", "An", true)}}});
        // The answer is held back for 200 ms so that the menu can be closed while its request is
        // still under way.
        slow.delayMs = 200;
        f.answer(path, slow);
        f.openLobbyMenu();
        f.lobby()->showFriendOnlineMenu_clickHandler();
        HubFixture::settle(OverlayMenu::FADE_MS + 20);
        QVERIFY(!f.lobby()->friendOnlineMenu);
        // Twice the answer's delay, so the late answer has come in by the time of the check.
        QTest::qWait(400);
        HubFixture::settle();
        // The late answer held one friend, yet the cache stays empty: a closed menu's answer is
        // not stored either.
        QCOMPARE(CData::friendsAndRequestsArray["online"].toArray().size(), 0);

        // The flag "us" in the handshake data marks a trial account, and the badge then asks for a
        // registration without opening the menu.
        CData::userHandshakeData.insert("us", true);
        f.lobby()->showFriendOnlineMenu_clickHandler();
        QVERIFY(!f.lobby()->friendOnlineMenu);
        QVERIFY(HubFixture::topDialog()->message().startsWith("Quý khách đang sử dụng tài khoản CHƠI THỬ\n"));
    }

    // On Android the social-network button: without a social sign-in the
    // network's own dialog and its outcome; with one, the invitation dialog
    // in its social-network state where the app has one.
    void socialButton_data()
    {
        QTest::addColumn<bool>("socialAccount");
        QTest::addColumn<bool>("sent");
        QTest::addColumn<QString>("dialog");
        QTest::newRow("sent") << false << true << FriendOnlineMenu::INVITED_TEXT;
        QTest::newRow("failed") << false << false << FriendOnlineMenu::INVITE_FAILED_TEXT;
        // With a social account the network's dialog is not opened, so the value of "sent" plays
        // no part; "social" is the message of the dialog made by the factory below.
        QTest::newRow("social account") << true << true << "social";
    }
    void socialButton()
    {
        QFETCH(bool, socialAccount);
        QFETCH(bool, sent);
        QFETCH(QString, dialog);
        Fixture f;
        // A manufacturer text naming Android is what makes the social button visible.
        Device::setManufacturer("Android 13");
        FakeSocialInvitation social;
        social.result = sent;
        SocialInvitation::setInstance(&social);
        if (socialAccount)
            CData::userInfo = QJsonObject{{"_id", "u1"}, {"access_token", "tok"}, {"facebook_id", "1000001"}};
        // The invitation dialog comes from a function the app supplies. This one returns a plain
        // dialog with a known message, so the test can tell that it was used; cleanup takes the
        // function away.
        Dialog::makeFacebookFriendsInvite = [] {
            auto *d = new Dialog;
            d->setCurrentState("state_information");
            d->setMessage("social");
            return d;
        };
        FriendOnlineMenu *menu = f.openLobbyMenu();
        QVERIFY(menu->inviteFacebookFriendButton->isVisible());
        menu->inviteFacebookFriends_clickHandler();
        HubFixture::settle(OverlayMenu::FADE_MS + 20);
        QVERIFY(!f.lobby()->friendOnlineMenu);
        // The fake counts how often the network's dialog was opened: once without a social
        // account, not at all with one.
        QCOMPARE(social.opened, socialAccount ? 0 : 1);
        QCOMPARE(HubFixture::topDialog()->message(), dialog);
    }

    // The table's pop-up: the cache's rows 0.5 s after opening, then the
    // answer's, each with its invite button; the empty text.
    void tableMenu()
    {
        Fixture f;
        f.hub.enterTable();
        // The table's menu has a cache of its own, apart from the friendsAndRequestsArray the
        // lobby uses.
        CData::friendsOnlineFirstArray = {{"online", QJsonArray{friendRow("a1", "An", true)}}};
        const QByteArray path = "/friends/online_first";
        f.answer(path, Answer::json(QJsonObject{
                           {"online", QJsonArray{friendRow("a1", "An", true), friendRow("b2", "Bình", false, "Bàn 2"),
                                                 friendRow("c3", "Cúc", false)}}}));
        V::tableView->showFriendInstantMenu_clickHandler();
        FriendInstantMenu *menu = V::tableView->friendInstantMenu;
        QVERIFY(menu);
        // Stops 10 ms short of the fill delay, at 490 of 500 ms. Until then neither the cached
        // rows nor the request may appear; the next 10 ms bring both.
        HubFixture::settle(FriendInstantMenu::FILL_DELAY_MS - 10);
        QVERIFY(menu->rows().isEmpty());
        QCOMPARE(f.asked(path), 0);
        HubFixture::settle(10);
        QCOMPARE(menu->rows().size(), 1);
        QVERIFY(menu->rows().first()->inviteButton());
        QVERIFY(f.answeredAfter(path, 1));
        // Three and not four: An is in the cache and in the answer, and the cached row is
        // replaced.
        QCOMPARE(menu->rows().size(), 3);
        QVERIFY(!menu->loadingLabel->isVisible());
        QCOMPARE(menu->groupMenu->width(), FriendInstantMenu::PANEL_WIDTH * CData::ratio);
        saveShot(Stage::instance(), "friends-table-menu");

        // The handler toggles here as in the lobby, so this call closes the menu and the next one
        // opens a new one.
        V::tableView->showFriendInstantMenu_clickHandler();
        HubFixture::settle(OverlayMenu::FADE_MS + 20);
        QVERIFY(!V::tableView->friendInstantMenu);
        f.answer(path, Answer::json(QJsonObject{{"online", QJsonArray()}}));
        V::tableView->showFriendInstantMenu_clickHandler();
        menu = V::tableView->friendInstantMenu;
        HubFixture::settle(FriendInstantMenu::FILL_DELAY_MS);
        // These are the rows of the last answer, shown from the cache while the new request runs.
        QCOMPARE(menu->rows().size(), 3);
        QVERIFY(f.answeredAfter(path, 2));
        // An answer without friends is a valid one: it clears the cached rows and shows the empty
        // text.
        QVERIFY(menu->rows().isEmpty());
        QCOMPARE(menu->loadingLabel->text(), FriendInstantMenu::NO_FRIEND_TEXT);
        QCOMPARE(menu->loadingLabel->color(), quint32(0xFF0000));
    }

    // The invite button: an online friend through the game server (not one
    // at this very table), an offline one through the friends service.
    void tableInvites_data()
    {
        QTest::addColumn<QJsonObject>("row");
        QTest::addColumn<QJsonObject>("reply");
        // Selects the road and the service's answer. 0 means the invitation goes through the game
        // server; 200 is an accepted and 201 a refused invitation, which differ only in the "err"
        // field of the body; 500 is a failed request.
        QTest::addColumn<int>("webStatus");
        QTest::addColumn<QString>("dialog");
        const QJsonObject online = friendRow("a1", "An", true);
        const QJsonObject offline = friendRow("c3", "Cúc", false);
        QTest::newRow("online, sent") << online << QJsonObject{{"data", QJsonObject{{"status", true}}}} << 0
                                      << Friends::INVITED_TEXT;
        QTest::newRow("online, refused") << online << QJsonObject{{"data", QJsonObject{{"status", false}}}} << 0
                                         << Friends::INVITE_FAILED_TEXT;
        // A reply without "data" ends the wait but shows no dialog, neither success nor failure.
        QTest::newRow("online, no data") << online << QJsonObject{} << 0 << "";
        QJsonObject here = online;
        // Only the id changes, to the table the fixture enters. The table name stays empty, so it
        // is the id that keeps the invitation back.
        here.insert("table_id", "t7");
        // "none" means that nothing is sent at all, while an empty text means sent, but with no
        // dialog afterwards.
        QTest::newRow("online at this table") << here << QJsonObject{} << 0 << "none";
        QTest::newRow("offline, sent") << offline << QJsonObject{} << 200 << Friends::INVITED_TEXT;
        QTest::newRow("offline, refused") << offline << QJsonObject{} << 201 << Friends::INVITE_FAILED_TEXT;
        QTest::newRow("offline, network down") << offline << QJsonObject{} << 500 << Friends::INVITE_FAILED_TEXT;
    }
    void tableInvites()
    {
        QFETCH(QJsonObject, row);
        QFETCH(QJsonObject, reply);
        QFETCH(int, webStatus);
        QFETCH(QString, dialog);
        Fixture f;
        f.hub.enterTable();
        // The row "online at this table" is built with "t7", so it would test nothing if the
        // fixture entered another table.
        QCOMPARE(CData::objTableInfo["id"].toString(), QString("t7"));
        V::tableView->showFriendInstantMenu_clickHandler();
        FriendInstantMenu *menu = V::tableView->friendInstantMenu;
        if (webStatus == 200)
            f.answer("/friends/invite", Answer::json(QJsonObject{{"err", false}}));
        else if (webStatus == 201)
            f.answer("/friends/invite", Answer::json(QJsonObject{{"err", true}}));
        else if (webStatus == 500)
            f.answer("/friends/invite", Answer::withStatus(500));
        // Called with the row itself, so the test need not wait for the menu's fill delay.
        menu->invite(row);
        if (dialog == "none") {
            QCOMPARE(f.sends.count("account event"), 0);
            QVERIFY(!V::isLoadingDialogShowing);
            return;
        }
        QVERIFY(V::isLoadingDialogShowing);
        if (webStatus == 0) {
            const LobbySends::Sent sent = f.sends.last("account event");
            QCOMPARE(sent.body, (QJsonObject{{"type", 5}, {"params", QJsonObject{{"type", 2}, {"aid_r", "a1"}}}}));
            // The recorder keeps the callback of each send, so the test plays the server by
            // calling it. Until then the wait dialog has to stay.
            sent.reply(reply);
        } else {
            QVERIFY(f.answeredAfter("/friends/invite", 1));
            // The friends service gets the friend's id in "ids" and the id of the player's table
            // in "m".
            QCOMPARE(f.web.lastRequest().queryValue("ids"), QString("c3"));
            QCOMPARE(f.web.lastRequest().queryValue("m"), QString("t7"));
            // An offline friend is invited on one road only; nothing may go through the game
            // server as well.
            QCOMPARE(f.sends.count("account event"), 0);
        }
        HubFixture::settle();
        QVERIFY(!V::isLoadingDialogShowing);
        QCOMPARE(HubFixture::topDialog() ? HubFixture::topDialog()->message() : QString(), dialog);
    }

    // The people search: the empty text at once; a page of 10 offers more
    // and the list is 260 high; more appends; a page of 9 ends it (290);
    // nobody found; an empty later page; a superseded search is dropped.
    void findPeople()
    {
        Fixture f;
        const QByteArray path = "/friends/people/find";
        f.answer(path, Answer::json(people(10)));
        auto *view = new FindPeopleView;
        CPopUp::addAndShowPopUp(view);
        QVERIFY(view->loadingLabel->isVisible());
        QCOMPARE(view->loadingLabel->text(), FindPeopleView::LOADING_TEXT);
        QVERIFY(f.answeredAfter(path, 1));
        // The first search runs as soon as the view opens, with an empty text and page 0.
        QCOMPARE(f.web.lastRequest().queryValue("text"), QString());
        QCOMPARE(f.web.lastRequest().queryValue("p"), QString("0"));
        const qreal r = CData::ratio;
        QCOMPARE(view->rows().size(), 10);
        QVERIFY(!view->loadingLabel->isVisible());
        // Ten rows are a full page, so there may be more. The list is kept short to leave room for
        // the button.
        QVERIFY(view->showMoreButton->isVisible());
        QCOMPARE(view->scroller->height(), FindPeopleView::SHORT_LIST_HEIGHT * r);
        QCOMPARE(view->rows().first()->width(), FindPeopleView::ROW_WIDTH * r);
        // The second row stands to the right of the first, so the list has more than one column.
        QVERIFY(view->rows().at(1)->x() > view->rows().at(0)->x());

        f.answer(path, Answer::json(people(9, 10)));
        view->showMore_clickHandler();
        // Hidden from the tap on, before the answer, so that the same page can't be asked for
        // twice.
        QVERIFY(!view->showMoreButton->isVisible());
        // The loading text moves below the list, because the rows already shown stay visible. The
        // 1 allows for rounding.
        QVERIFY(view->loadingLabel->y() > view->scroller->y() + view->scroller->height() - 1);
        QVERIFY(f.answeredAfter(path, 2));
        QCOMPARE(f.web.lastRequest().queryValue("p"), QString("1"));
        // The new page is added to the old one, 10 + 9 = 19. Nine is less than a full page, so the
        // button stays hidden and the list takes the full height.
        QCOMPARE(view->rows().size(), 19);
        QVERIFY(!view->showMoreButton->isVisible());
        QCOMPARE(view->scroller->height(), FindPeopleView::FULL_LIST_HEIGHT * r);
        saveShot(Stage::instance(), "friends-find-people");

        // A search: trimmed, from page 0; nobody found.
        f.answer(path, Answer::json(QJsonArray()));
        view->textQuery->setText("  Lan  ");
        view->search_clickHandler();
        // A new search clears the rows at once, unlike "show more", which keeps them.
        QVERIFY(view->rows().isEmpty());
        QVERIFY(f.answeredAfter(path, 3));
        // The spaces around the name are cut before it is sent.
        QCOMPARE(f.web.lastRequest().queryValue("text"), QString("Lan"));
        QCOMPARE(view->loadingLabel->text(), FindPeopleView::NOBODY_TEXT);
        QVERIFY(view->loadingLabel->isVisible());

        // A full page, then an empty next page: the rows stay, no button.
        f.answer(path, Answer::json(people(10)));
        view->search_clickHandler();
        QVERIFY(f.answeredAfter(path, 4));
        // The next page fails instead of coming back empty, and the view treats both alike: it
        // ends the list and keeps the rows it has.
        f.answer(path, Answer::withStatus(500));
        view->showMore_clickHandler();
        QVERIFY(f.answeredAfter(path, 5));
        QCOMPARE(view->rows().size(), 10);
        QVERIFY(!view->loadingLabel->isVisible());
        QVERIFY(!view->showMoreButton->isVisible());

        // A slow answer of an older search does not land in the newer one.
        Answer slow = Answer::json(people(10, 100));
        // Numbering from 100 tells the old search's people from the new one's, which start at 200.
        slow.delayMs = 300;
        f.answer(path, slow);
        f.answer(path, Answer::json(people(3, 200)));
        view->textQuery->setText("cũ");
        view->search_clickHandler();
        // Answers go out in the order the requests arrive. The first search must have reached the
        // service before the second starts, or it could take the quick answer.
        QVERIFY(QTest::qWaitFor([&] { return f.asked(path) == 6; }));
        view->textQuery->setText("mới");
        view->search_clickHandler();
        QVERIFY(f.answeredAfter(path, 7));
        // Longer than the 300 ms delay, so the older answer has arrived, after the newer one,
        // before the rows are checked.
        QTest::qWait(450);
        HubFixture::settle();
        // Three rows from p200 on: the old ten neither replaced the new rows nor were added to
        // them.
        QCOMPARE(view->rows().size(), 3);
        QCOMPARE(view->rows().first()->info["id"].toString(), QString("p200"));

        // Closed while a page loads: the answer reaches nothing.
        f.answer(path, slow);
        view->search_clickHandler();
        QVERIFY(QTest::qWaitFor([&] { return f.asked(path) == 8; }));
        CPopUp::removePopUp(view);
        QTest::qWait(450);
        // Nothing is compared after this. The test passes if the late answer is handled without
        // touching the removed view.
        HubFixture::settle();
    }

    // The prompt's three roads: accept (the friendship made, then the
    // acceptance relayed and, on its reply, the good news), accept without
    // the friendship (the failure, nothing relayed), delete, close.
    void prompt_data()
    {
        QTest::addColumn<QString>("road");
        QTest::addColumn<QJsonObject>("answer");
        QTest::addColumn<QString>("action");
        // True where the acceptance must also be sent to the other player through the game server.
        QTest::addColumn<bool>("relayed");
        QTest::addColumn<QString>("dialog");
        QTest::newRow("accept") << "ok" << QJsonObject{{"friend", true}} << "make" << true
                                << FriendRequestPrompt::DONE_TEXT;
        QTest::newRow("accept, no friendship")
            << "ok" << QJsonObject{{"err", true}} << "make" << false << FriendRequestPrompt::FAILED_TEXT;
        QTest::newRow("delete") << "delete" << QJsonObject{} << "delete" << false << "";
        // An empty action means that no request may follow; closing the prompt leaves the friend
        // request as it is.
        QTest::newRow("close") << "close" << QJsonObject{} << "" << false << "";
    }
    void prompt()
    {
        QFETCH(QString, road);
        QFETCH(QJsonObject, answer);
        QFETCH(QString, action);
        QFETCH(bool, relayed);
        QFETCH(QString, dialog);
        Fixture f;
        // The relayed acceptance is filled from this data: uid, uname, avatar and cc come back
        // below as from, from_name, from_avatar and from_cc.
        CData::userHandshakeData = {{"uid", "u1"}, {"uname", "Tester"}, {"avatar", "http://x/a.png"}, {"cc", 1000}};
        const QByteArray path = "/friends/friend_action";
        // Before the prompt shows, the friend state is asked from the service. The answer
        // "received" says that the request still stands, and the prompt appears after it.
        f.answer(path, Answer::json(QJsonObject{{"received", true}}));
        FriendRequestPrompt::showDialog({{"from", "p2"}, {"from_name", "Lan"}, {"action", "friend_make"}});
        QVERIFY(f.answeredAfter(path, 1));
        FriendRequestPrompt *prompt = popUp<FriendRequestPrompt>();
        QVERIFY(prompt);
        QCOMPARE(prompt->prompt->text(), QString("\"Lan\" muốn kết bạn với quý khách"));
        if (road == "ok")
            saveShot(Stage::instance(), "friends-request-prompt");
        // Queued on all roads; closing the prompt sends no request and leaves it unused.
        f.answer(path, Answer::json(answer));
        if (road == "ok")
            prompt->okButton_clickHandler();
        else if (road == "delete")
            prompt->deleteButton_clickHandler();
        else
            prompt->closeButton_clickHandler();
        HubFixture::settle();
        // The prompt goes with the tap and does not wait for the service's answer.
        QVERIFY(!popUp<FriendRequestPrompt>());
        if (action.isEmpty()) {
            QTest::qWait(100);
            // The one request is the question about the friend state from before the prompt.
            QCOMPARE(f.asked(path), 1);
            QVERIFY(f.sends.sent.isEmpty());
            return;
        }
        QVERIFY(V::isLoadingDialogShowing);
        QVERIFY(f.answeredAfter(path, 2));
        QCOMPARE(f.web.lastRequest().queryValue("action"), action);
        QCOMPARE(f.web.lastRequest().queryValue("friend_id"), QString("p2"));
        QVERIFY(!V::isLoadingDialogShowing);
        // The acceptance is relayed only after the service has confirmed the friendship. With
        // "err" in the answer the count stays 0.
        QCOMPARE(f.sends.count("send data"), relayed ? 1 : 0);
        if (relayed) {
            const LobbySends::Sent sent = f.sends.last("send data");
            QCOMPARE(sent.body, (QJsonObject{{"r_id", "p2"},
                                             {"data", QJsonObject{{"from", "u1"},
                                                                  {"from_name", "Tester"},
                                                                  {"from_avatar", "http://x/a.png"},
                                                                  {"from_cc", 1000},
                                                                  {"action", "friend_accept"}}}}));
            // The service has agreed, but the good news has to wait for the game server's reply,
            // which the next line gives.
            QVERIFY(!HubFixture::topDialog());
            sent.reply(QJsonObject{});
        }
        // No dialog at all is read as an empty text, which is what the delete road expects.
        QCOMPARE(HubFixture::topDialog() ? HubFixture::topDialog()->message() : QString(), dialog);
    }

    // A person row of each state and the notice column at the table, as
    // pictures.
    void looks()
    {
        Fixture f;
        f.hub.enterTable();
        f.hub.push("account event from server",
                   QJsonObject{{"type", 1}, {"obj", QJsonObject{{"io", true}, {"n", "Minh Anh"}, {"a", "m1"}}}});
        f.hub.settle(1000);
        f.hub.push(
            "account event from server",
            QJsonObject{{"type", 2}, {"obj", QJsonObject{{"n", "Hoa Mai"}, {"a", "h1"}, {"m", "mời"}, {"tid", "t9"}}}});
        f.hub.settle();
        // Both lines are still up although the second notice came later, so a new one does not
        // push out the one before.
        QCOMPARE(f.hub.friends.noticeLines().size(), 2);
        saveShot(Stage::instance(), "friends-notices");

        auto *view = new FindPeopleView;
        // One person per friend state, each named after the caption the action button should show,
        // so a wrong button stands out in the picture.
        f.answer("/friends/people/find", Answer::json(QJsonArray{personRow("p1", "Kết bạn", {}, 3, 5),
                                                                 personRow("p2", "Đã gửi", {{"sent", true}}, 0, 5),
                                                                 personRow("p3", "Đồng ý", {{"received", true}}, 2),
                                                                 personRow("p4", "Đã kết bạn", {{"friend", true}})}));
        CPopUp::addAndShowPopUp(view);
        QVERIFY(f.answeredAfter("/friends/people/find", 1));
        // Only the number of rows is checked here; the captions are compared in friendStateButton.
        QCOMPARE(view->rows().size(), 4);
        saveShot(Stage::instance(), "friends-person-states");
    }
};

QTEST_MAIN(TestFriendMenus)
#include "tst_friendmenus.moc"
