// Friends end to end: the app signed in as "tester" against the sandbox, and
// "player2" as a second link of the test. player2 asks and tester accepts
// from the lobby's pop-up; player2's sign-in raises tester's badge and puts a
// notice at tester's table, whose invitation player2 takes up; "Vào chơi"
// seats tester at player2's table; a relayed request opens the prompt, whose
// acceptance reaches player2. The app's own delays run on the manual clock;
// the network is waited for.

#include "FriendsApp.h"
#include "HubFixture.h"
#include "SandboxControl.h"
#include "SandboxLink.h"

#include "components/FriendNotice.h"
#include "components/FriendOnlineItem.h"
#include "components/PersonItem.h"
#include "social/FriendInstantMenu.h"
#include "social/FriendRequestPrompt.h"
#include "social/Friends.h"
#include "socket/ServerLink.h"
#include "support/JsonRead.h"
#include "views/FriendOnlineMenu.h"
#include "views/base/BadgedIcon.h"
#include "views/stage/Label.h"
#include "views/stage/Picture.h"
#include "views/stage/PushButton.h"

#include <QJsonArray>
#include <QTest>

namespace {
constexpr int WaitMs = 10000;
// The first room's empty tables "Bàn 1" and "Bàn 9".
const QString kTable1 = QStringLiteral("6b656c646f72613001010101");
const QString kTable9 = QStringLiteral("6b656c646f72613001010109");

template <class T> T *popUp()
{
    for (const auto &p : CPopUp::childList)
        if (auto *t = qobject_cast<T *>(p.data()))
            return t;
    return nullptr;
}
} // namespace

class TestFriendsSandbox : public QObject
{
    Q_OBJECT
    std::unique_ptr<SandboxControl> sandbox;
    QString tester;
    QJsonObject player2Record;

    Friends *friends() const { return CData::friendLogic; }

    bool enterLobby(FriendsApp &app)
    {
        if (!app.connect(WaitMs))
            return false;
        HubFixture::settle(ViewNavigator::SLIDE_MS);
        return HubFixture::lobby() && CData::regionsViewState.isShowing;
    }
    static bool waitFor(const std::function<bool()> &condition)
    {
        return QTest::qWaitFor(
            [&] {
                HubFixture::settle();
                return condition();
            },
            WaitMs);
    }
    bool relation(const QString &a, const QString &b, const QString &state)
    {
        return sandbox->call("POST", "/control/friends", {{"a", a}, {"b", b}, {"state", state}}).ok();
    }
    bool areFriends(const QString &a, const QString &b)
    {
        for (const QJsonValue &pair : sandbox->state()["friends"].toObject()["pairs"].toArray())
            if ((pair[0] == QJsonValue(a) && pair[1] == QJsonValue(b)) ||
                (pair[0] == QJsonValue(b) && pair[1] == QJsonValue(a)))
                return true;
        return false;
    }
    // player2's own call of the friends service.
    QJsonObject player2Asks(const QString &action, const QString &friendId)
    {
        QJsonObject answer;
        bool done = false;
        Common::getHTML(sandbox->webUrl() + "/friends/friend_action",
                        {{"user_id", player2Record["_id"]},
                         {"access_token", player2Record["access_token"]},
                         {"action", action},
                         {"friend_id", friendId}},
                        [&](bool, const QString &text) {
                            answer = QJsonDocument::fromJson(text.toUtf8()).object();
                            done = true;
                        });
        if (!QTest::qWaitFor([&] { return done; }, WaitMs))
            return {};
        return answer;
    }
    FriendOnlineMenu *openLobbyMenu()
    {
        HubFixture::lobby()->showFriendOnlineMenu_clickHandler();
        HubFixture::settle(OverlayMenu::FADE_MS + 40);
        FriendOnlineMenu *menu = HubFixture::lobby()->friendOnlineMenu;
        if (!menu || !waitFor([menu] {
                return !menu->onlineStatus() || menu->onlineStatus()->text() != FriendOnlineMenu::LOADING_TEXT;
            }))
            return nullptr;
        return menu;
    }
    // The app sits down at the table and shows it.
    bool joinTable(const QString &id) { return HubFixture::joinTable(id, waitFor) && V::currentView == "TableView"; }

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
        tester = HubFixture::signIn(*sandbox);
        player2Record = sandbox->signIn("player2");
        FriendsData::clearCaches();
    }
    void cleanup()
    {
        CPopUp::removeAllPopUp();
        V::hideLoadingDialog();
    }

    // player2 asks; tester sees the request in the lobby's pop-up and accepts.
    // Then player2 signs in: tester's badge counts one more.
    void requestAcceptedAndTheBadge()
    {
        FriendsApp f;
        QVERIFY(enterLobby(f));
        const QString p2 = player2Record["_id"].toString();
        QCOMPARE(player2Asks("make", tester), (QJsonObject{{"sent", true}, {"received", false}, {"friend", false}}));

        FriendOnlineMenu *menu = openLobbyMenu();
        QVERIFY(menu);
        // The seeded bots at their tables, and the two requests: Hoa's and player2's.
        QCOMPARE(menu->onlineRows().size(), 8);
        QVERIFY(menu->onlineRows().first()->isJoinShown());
        QCOMPARE(menu->requestRows().size(), 2);
        PersonItem *request = nullptr;
        for (PersonItem *row : menu->requestRows())
            if (row->info["id"].toString() == p2)
                request = row;
        QVERIFY(request);
        QCOMPARE(request->actionButton()->label(), QString("Đồng ý"));
        QVERIFY(request->hasDeleteButton());
        saveShot(Stage::instance(), "friends-sandbox-lobby-menu");
        request->actionButton_clickHandler();
        QVERIFY(waitFor([request] { return request->actionButton()->label() == "Đã kết bạn"; }));
        QVERIFY(!request->hasDeleteButton());
        QVERIFY(!V::isLoadingDialogShowing);
        QVERIFY(areFriends(tester, p2));
        HubFixture::lobby()->showFriendOnlineMenu_clickHandler();
        HubFixture::settle(OverlayMenu::FADE_MS + 40);

        // player2's sign-in: one more on the lobby's badge.
        const double before = friends()->onlineCount;
        SandboxLink player2;
        QVERIFY(player2.signIn(sandbox->connector(0), player2Record));
        QVERIFY(waitFor([&] { return friends()->onlineCount == before + 1; }));
        QCOMPARE(HubFixture::lobby()->friendBadge->badgeText(), friends()->onlineCountText());
        // The poll then takes the server's count.
        friends()->pullingFriendsOnlineCount();
        QVERIFY(waitFor([&] { return sandbox->log("kind=web&path=/friends/online_count").size() == 1; }));
        QVERIFY(waitFor([&] { return friends()->onlineCount == 1; }));
        const QJsonObject query = sandbox->log("kind=web&path=/friends/online_count").first()["query"].toObject();
        QCOMPARE(query["user_id"].toString(), tester);
        QVERIFY(query["access_token"].toString().startsWith("sha256:"));
        saveShot(Stage::instance(), "friends-sandbox-badge");
    }

    // At tester's table: player2's sign-in adds a notice whose icon invites
    // player2; player2 accepts on its link and is seated at tester's table.
    void noticeInvitesAFriendToTheTable()
    {
        QVERIFY(relation("tester", "player2", "friend"));
        FriendsApp f;
        QVERIFY(enterLobby(f));
        QVERIFY(joinTable(kTable1));

        SandboxLink player2;
        QVERIFY(player2.signIn(sandbox->connector(0), player2Record));
        QVERIFY(waitFor([this] { return friends()->noticeLines().size() == 1; }));
        FriendNotice *line = friends()->noticeLines().first();
        QCOMPARE(line->label()->text(), QString("player2 vừa online"));
        QCOMPARE(line->key, "fg_" + player2Record["_id"].toString());
        saveShot(Stage::instance(), "friends-sandbox-notice");

        line->icon()->dispatchEvent("click");
        QVERIFY(waitFor([] { return HubFixture::topDialog() != nullptr; }));
        QCOMPARE(HubFixture::topDialog()->message(), Friends::INVITED_TEXT);
        const QJsonObject invite = player2.take("account event from server").toObject();
        QCOMPARE(invite["type"].toInt(), 2);
        QCOMPARE(invite["obj"]["a"].toString(), tester);
        QCOMPARE(invite["obj"]["tid"].toString(), kTable1);
        const QJsonValue reply =
            player2.ask("account event", {{"type", 5}, {"params", QJsonObject{{"type", 3}, {"aid_s", tester}}}});
        QCOMPARE(reply["data"]["status"], QJsonValue(true));
        QCOMPARE(player2.take("table")["id"].toString(), kTable1);
        // The new player reaches tester's table.
        const QString p2 = player2Record["_id"].toString();
        QVERIFY(waitFor([&] {
            const auto &m = CData::models.match.currentMatchObj;
            return m && m->value("ops").toArray().contains(QJsonValue(p2));
        }));
    }

    // player2 plays at a table: tester's "Vào chơi" seats tester there; the
    // table's pop-up then lists player2 at this very table, whom its invite
    // button leaves alone.
    void joinAFriendsTable()
    {
        QVERIFY(relation("tester", "player2", "friend"));
        SandboxLink player2;
        QVERIFY(player2.signIn(sandbox->connector(0), player2Record));
        QCOMPARE(player2.ask("join table", {{"id", kTable9}})["s"].toInt(), 1);
        FriendsApp f;
        QVERIFY(enterLobby(f));
        FriendOnlineMenu *menu = openLobbyMenu();
        QVERIFY(menu);
        FriendOnlineItem *row = nullptr;
        for (FriendOnlineItem *r : menu->onlineRows())
            if (r->info["id"] == player2Record["_id"])
                row = r;
        QVERIFY(row);
        QCOMPARE(row->stateLabel()->text(), QString("Đang chơi: Bàn 9"));
        row->join_clickHandler();
        QVERIFY(V::isLoadingDialogShowing);
        QVERIFY(waitFor([] { return V::tableView != nullptr && !V::isLoadingDialogShowing; }));
        HubFixture::settle(ViewNavigator::SLIDE_MS);
        QCOMPARE(JsonRead::id(CData::objTableInfo.value("id")), kTable9);

        V::tableView->showFriendInstantMenu_clickHandler();
        FriendInstantMenu *table = V::tableView->friendInstantMenu;
        QVERIFY(table);
        HubFixture::settle(FriendInstantMenu::FILL_DELAY_MS);
        QVERIFY(waitFor([table] { return !table->loadingLabel->isVisible(); }));
        QCOMPARE(table->rows().first()->info["id"], player2Record["_id"]);
        QCOMPARE(table->rows().size(), 14);
        saveShot(Stage::instance(), "friends-sandbox-table-menu");
        const int asked = int(sandbox->log("kind=socket&dir=in&name=account event").size());
        table->invite(table->rows().first()->info);
        QTest::qWait(200);
        QCOMPARE(sandbox->log("kind=socket&dir=in&name=account event").size(), asked);
        // An offline friend is invited through the friends service.
        FriendOnlineItem *offline = table->rows().last();
        QVERIFY(!offline->stateLabel());
        table->invite(offline->info);
        QVERIFY(waitFor([] { return HubFixture::topDialog() != nullptr; }));
        QCOMPARE(HubFixture::topDialog()->message(), Friends::INVITED_TEXT);
        const QJsonArray invites = sandbox->state()["friends"].toObject()["invites"].toArray();
        QCOMPARE(invites.size(), 1);
        QCOMPARE(invites[0]["to"], offline->info["id"]);
        QCOMPARE(invites[0]["m"].toString(), kTable9);
    }

    // A request waits (set by control); player2 relays "friend_make": the
    // prompt shows, and its acceptance reaches player2 as "friend_accept".
    void relayedRequestAndThePrompt()
    {
        QVERIFY(relation("player2", "tester", "request"));
        FriendsApp f;
        QVERIFY(enterLobby(f));
        SandboxLink player2;
        QVERIFY(player2.signIn(sandbox->connector(0), player2Record));
        const QString p2 = player2Record["_id"].toString();
        const QJsonValue relayed = player2.ask(
            "send data", {{"r_id", tester},
                          {"data", QJsonObject{{"from", p2}, {"from_name", "player2"}, {"action", "friend_make"}}}});
        QCOMPARE(relayed, QJsonValue(QJsonObject{}));
        QVERIFY(waitFor([] { return popUp<FriendRequestPrompt>() != nullptr; }));
        FriendRequestPrompt *prompt = popUp<FriendRequestPrompt>();
        QCOMPARE(prompt->prompt->text(), QString("\"player2\" muốn kết bạn với quý khách"));
        prompt->okButton_clickHandler();
        const QJsonObject accept = player2.take("send data").toObject();
        QCOMPARE(accept["action"].toString(), QString("friend_accept"));
        QCOMPARE(accept["from"].toString(), tester);
        QCOMPARE(accept["from_name"].toString(), QString("tester"));
        QVERIFY(waitFor([] {
            return HubFixture::topDialog() && HubFixture::topDialog()->message() == FriendRequestPrompt::DONE_TEXT;
        }));
        QVERIFY(areFriends(tester, p2));

        // A relayed request that the service does not know shows nothing.
        player2.ask("send data", {{"r_id", tester},
                                  {"data", QJsonObject{{"from", "6b656c646f72614000000003"},
                                                       {"from_name", "Kẻ giả danh"},
                                                       {"action", "friend_make"}}}});
        QVERIFY(waitFor([&] { return sandbox->log("kind=web&path=/friends/friend_action").size() == 3; }));
        QTest::qWait(200);
        HubFixture::settle();
        QVERIFY(!popUp<FriendRequestPrompt>());
    }
};

QTEST_MAIN(TestFriendsSandbox)
#include "tst_friends_sandbox.moc"
