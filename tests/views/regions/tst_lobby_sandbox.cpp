// The lobby and the rooms screen against the sandbox's real game server and
// web services: into the lobby, region to location to room, the grid
// following the server, joining a locked table, play now and its answer,
// announcements across runs, the leaderboard and its failure. The app's own
// delays run on the manual clock; the network is waited for.

#include "HubFixture.h"
#include "SandboxControl.h"

#include "Assets.h"
#include "Common.h"
#include "components/CTextInput.h"
#include "components/MobileAutoSizeRadioButton.h"
#include "games/HelloReply.h"
#include "views/SettingDialog.h"
#include "views/menu/TablePasswordPrompt.h"
#include "views/regions/Announcements.h"
#include "views/regions/LobbyLink.h"
#include "views/regions/LocationMenu.h"
#include "views/regions/TopPeople.h"
#include "views/rooms/RoomItem.h"
#include "views/rooms/TableItem.h"
#include "views/stage/Box.h"
#include "views/stage/HGroup.h"
#include "views/stage/Label.h"
#include "views/stage/Stage.h"
#include "views/user/UserShortInformation.h"

#include <QJsonArray>
#include <QTest>

namespace {
constexpr int WaitMs = 10000;
const QString kLockedTable = QStringLiteral("6b656c646f72613001010106");
} // namespace

class TestLobbySandbox : public QObject
{
    Q_OBJECT
    std::unique_ptr<SandboxControl> sandbox;
    QString uid;

    static bool waitFor(const std::function<bool()> &condition) { return HubFixture::waitSettling(condition); }
    Rooms *rooms() const { return qobject_cast<Rooms *>(CData::roomsViewState.control.data()); }

    bool enterLobby(HubFixture &f) { return f.enterLobbyTcp(); }
    // Region 0 has one location: its picture leads straight to its rooms.
    bool enterRooms(HubFixture &f)
    {
        if (!enterLobby(f))
            return false;
        CPopUp::removeAllPopUp();
        HubFixture::lobby()->showLocationMenu(0);
        return waitFor(
            [this] { return rooms() && V::currentView == QLatin1String("RoomsView") && !V::isLoadingDialogShowing; });
    }
    bool enterFirstRoom(HubFixture &f)
    {
        if (!enterRooms(f))
            return false;
        rooms()->roomItem_clickHandler(rooms()->roomsList.first());
        return waitFor(
            [this] { return rooms()->roomsList.first()->isSelected() && !rooms()->tableList[0]->_id.isNull(); });
    }
    // What the app sent under that name; waits for the first one to be logged.
    QJsonArray sent(const QString &name) { return sandbox->log("kind=socket&dir=in&name=" + name, 3000); }
    void applyHello() { QVERIFY(HubFixture::applyHello()); }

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
        CData::eventList = {QJsonObject{{"code", "daily"}}};
        Config::ANNOUNCEMENTS = {};
        Config::REGIONS = {QJsonObject{{"title", "Nhà tranh"}}, QJsonObject{{"title", "Nhà ngói"}},
                           QJsonObject{{"title", "Biệt thự"}}};
    }
    void cleanup() { LobbyLink::stopWatch(); }

    // Handshake, lobby, a region of two locations, its chooser, its rooms.
    void regionToLocationToRooms()
    {
        HubFixture f(false);
        QVERIFY(enterLobby(f));
        QVERIFY(HubFixture::lobby());
        QCOMPARE(HubFixture::lobby()->userShortInformation->userName->text(), CData::userHandshakeData["uname"].toString());
        // The right-hand picture: built-in region 3 with two locations.
        HubFixture::lobby()->showLocationMenu(2);
        auto *menu = qobject_cast<LocationMenu *>(CPopUp::topPopUp());
        QVERIFY(menu);
        QVERIFY(!V::isLoadingDialogShowing);
        const QJsonObject second = Assets::getRegionsData().at(3)["locations"].toArray().at(1).toObject();
        // The "locations" push gave the player counts.
        QVERIFY(LocationMenu::playerCount(second["id"].toString()) >= 0);
        QVERIFY(sandbox->clearLog());
        menu->location_clickHandler(second["id"].toString());
        QVERIFY(waitFor([this] { return rooms() && V::currentView == QLatin1String("RoomsView"); }));
        QVERIFY(waitFor([] { return !V::isLoadingDialogShowing; }));
        QCOMPARE(sent("join location web").first()["body"]["id"].toString(), second["id"].toString());
        QCOMPARE(CData::handShakeData, QJsonValue(QJsonObject{{"location_id", second["id"]}}));
        QCOMPARE(rooms()->roomsList.size(), second["rooms"].toArray().size());
        QCOMPARE(rooms()->regionLabel()->text(), Assets::getRegionsData().at(3)["n"].toString());
        // The lobby below is gone; its region stays remembered no longer.
        QVERIFY(!CData::regionsViewState.isShowing);
        QCOMPARE(f.dialogCount(), 0);
    }

    // A room's tables, then the server's own pushes of "tables".
    void gridFollowsTheServer()
    {
        HubFixture f(false);
        QVERIFY(enterFirstRoom(f));
        const QString roomId = rooms()->roomsList.first()->roomId();
        QCOMPARE(CData::handShakeData, QJsonValue(QJsonObject{{"room_id", roomId}}));
        int locked = -1;
        for (int i = 0; i < 9; ++i)
            if (rooms()->tableList[i]->_id == kLockedTable)
                locked = i;
        QVERIFY(locked >= 0);

        // Twelve records pushed: the first nine show.
        QJsonArray records;
        for (int i = 0; i < 12; ++i)
            records.append(QJsonObject{{"id", QString("pushed-%1").arg(i)},
                                       {"n", QString("Bàn mới %1").arg(i + 1)},
                                       {"pc", i % 5},
                                       {"cc", 2000},
                                       {"tgud", 0},
                                       {"utron", 0},
                                       {"ps", 0},
                                       {"s", 0}});
        QVERIFY(sandbox->push({{"uid", uid}}, "tables", QJsonObject{{"id", roomId}, {"data", records}}));
        QVERIFY(waitFor([this] { return rooms()->tableList[8]->_id == QLatin1String("pushed-8"); }));
        QCOMPARE(rooms()->tableList[0]->titleLabel()->text(), QString("Bàn mới 1"));
        QCOMPARE(CData::tables["data"].toArray().size(), 12);

        // "table changed" for a table of the grid, and for one past the ninth.
        QVERIFY(sandbox->push(
            {{"uid", uid}}, "table changed",
            QJsonObject{{"id", "pushed-2"}, {"t", QJsonObject{{"n", "Bàn đổi"}, {"pc", 4}, {"cc", 7000}, {"s", 5}}}}));
        QVERIFY(sandbox->push({{"uid", uid}}, "table changed",
                              QJsonObject{{"id", "pushed-10"}, {"t", QJsonObject{{"n", "Không hiện"}}}}));
        QVERIFY(waitFor([this] { return rooms()->tableList[2]->titleLabel()->text() == QStringLiteral("Bàn đổi"); }));
        QCOMPARE(rooms()->tableList[2]->stakeLabel()->text(), QString("7.000"));
        QCOMPARE(CData::tables["data"][2]["id"].toString(), QString("pushed-2"));
        QCOMPARE(CData::tables["data"][10]["n"].toString(), QString("Bàn mới 11"));
        for (TableItem *t : rooms()->tableList)
            QVERIFY(t->titleLabel()->text() != QStringLiteral("Không hiện"));

        // "rooms sort info": the occupancy of the room.
        QVERIFY(sandbox->push({{"uid", uid}}, "rooms sort info", QJsonObject{{"id", roomId}, {"cp", 27}}));
        QVERIFY(
            waitFor([this] { return rooms()->roomsList.first()->statusLabel()->text() == QLatin1String("27/36"); }));
        QCOMPARE(rooms()->roomsList.first()->statusBox()->fillColor(), 0xFAC502u);
    }

    // A locked table: the prompt, a wrong password, the right one.
    void lockedTable()
    {
        HubFixture f(false);
        QVERIFY(enterFirstRoom(f));
        TableItem *tile = nullptr;
        for (TableItem *t : rooms()->tableList)
            if (t->_id == kLockedTable)
                tile = t;
        QVERIFY(tile);
        QVERIFY(sandbox->clearLog());
        rooms()->tableItem_clickHandler(tile);
        TablePasswordPrompt *prompt = nullptr;
        QVERIFY(waitFor([&] { return (prompt = qobject_cast<TablePasswordPrompt *>(CPopUp::topPopUp())); }));
        QVERIFY(!V::isLoadingDialogShowing);
        QCOMPARE(prompt->tableId, kLockedTable);

        prompt->passwordInput()->setText("1111");
        prompt->submit_clickHandler();
        QVERIFY(waitFor([&] { return prompt->errorLabel()->isVisible(); }));
        QVERIFY(!V::isLoadingDialogShowing);
        QCOMPARE(CPopUp::topPopUp(), prompt);

        prompt->passwordInput()->setText("2468");
        prompt->submit_clickHandler();
        QVERIFY(waitFor([&] { return !CPopUp::isOnStack(prompt); }));
        const QJsonArray joins = sent("join table");
        QCOMPARE(joins.size(), 3);
        QCOMPARE(joins[0]["body"].toObject(), (QJsonObject{{"id", kLockedTable}}));
        // The password travels to the server; its log holds only a digest.
        QVERIFY(joins[2]["body"]["p"].toString().startsWith("sha256:"));
        QVERIFY(joins[1]["body"]["p"] != joins[2]["body"]["p"]);
        // The server seated the player; the table screen opens.
        QVERIFY(waitFor([] { return V::currentView == QLatin1String("TableView") && V::tableView; }));
        QCOMPARE(CData::objTableInfo.value("id").toString(), kLockedTable);
        QVERIFY(!V::isLoadingDialogShowing);
    }

    // A free table, then back from it to the rooms screen, as the table leaves.
    void freeTableAndBack()
    {
        HubFixture f(false);
        QVERIFY(enterFirstRoom(f));
        const QString roomId = rooms()->roomsList.first()->roomId();
        TableItem *tile = rooms()->tableList[0];
        const QString tableId = tile->_id;
        rooms()->tableItem_clickHandler(tile);
        QVERIFY(waitFor([] { return V::currentView == QLatin1String("TableView") && V::tableView; }));
        QCOMPARE(sent("join table").first()["body"].toObject(), (QJsonObject{{"id", tableId}}));
        QCOMPARE(V::tableView->data.value("RoomsShown"), QJsonValue(true));
        QVERIFY(!CData::roomsViewState.isShowing);
        QCOMPARE(CData::regionsViewState.data.value("region")["r_id"], CData::objTableInfo.value("rid"));
        f.settle(ViewNavigator::SLIDE_MS);

        // The table's leave: "left table", then the rooms screen below comes back.
        bool answered = false;
        f.hub->sendPrivateEvent("left table", {{"id", tableId}}, [&answered](const QJsonValue &) { answered = true; });
        QVERIFY(waitFor([&] { return answered; }));
        V::currentView.clear();
        V::tableView = nullptr;
        V::navigator()->popView();
        QVERIFY(waitFor([this] { return rooms() && V::currentView == QLatin1String("RoomsView"); }));
        f.settle(ViewNavigator::SLIDE_MS);
        // The held list marks the room and fills the grid again.
        QVERIFY(rooms()->roomsList.first()->isSelected());
        QCOMPARE(rooms()->tableList[0]->_id, tableId);
        QCOMPARE(CData::handShakeData, QJsonValue(QJsonObject{{"room_id", roomId}}));
    }

    // A table the server refuses without a table: the dialog goes and says why.
    void refusedJoin()
    {
        HubFixture f(false);
        QVERIFY(enterFirstRoom(f));
        QVERIFY(sandbox->answerEvent(
            {{"key", "join table"}, {"reply", QJsonObject{{"s", -1}, {"m", "Bàn đã đầy"}}}, {"times", 1}}));
        rooms()->tableItem_clickHandler(rooms()->tableList[0]);
        QVERIFY(waitFor([] { return HubFixture::topDialog() != nullptr; }));
        QVERIFY(!V::isLoadingDialogShowing);
        QCOMPARE(HubFixture::topDialog()->message(), QString("Bàn đã đầy"));
    }

    // Play now answered by "play now" of type 1; a silent server ends the wait.
    void playNow()
    {
        HubFixture f(false);
        QVERIFY(enterRooms(f));
        QVERIFY(sandbox->answerEvent(
            {{"key", "play now"},
             {"pushes", QJsonArray{QJsonObject{{"event", "play now"}, {"body", QJsonObject{{"type", 1}}}}}},
             {"times", 1}}));
        rooms()->playNow_clickHandler();
        QVERIFY(CData::playNowClicked);
        QVERIFY(V::isLoadingDialogShowing);
        QVERIFY(waitFor([] { return !V::isLoadingDialogShowing && !CData::playNowClicked; }));
        QCOMPARE(sent("play now").first()["body"].toObject(),
                 (QJsonObject{{"id", Assets::getRegionsData().at(0)["r_id"]}}));
        QCOMPARE(f.dialogCount(), 0);

        QVERIFY(sandbox->answerEvent({{"key", "play now"}, {"noReply", true}, {"times", 1}}));
        rooms()->playNow_clickHandler();
        f.settle(LobbyLink::ANSWER_WAIT_MS + 500);
        QVERIFY(!V::isLoadingDialogShowing);
        QVERIFY(!CData::playNowClicked);
        QCOMPARE(HubFixture::topDialog()->message(), LobbyLink::NO_ANSWER_TEXT);
        CPopUp::removeAllPopUp();

        // The server's own answer: a table with a seat.
        rooms()->playNow_clickHandler();
        QVERIFY(waitFor([] { return V::currentView == QLatin1String("TableView") && V::tableView; }));
        QVERIFY(!V::isLoadingDialogShowing);
        QCOMPARE(V::tableView->data.value("RoomsShown"), QJsonValue(true));
    }

    // Play now from the lobby; leaving the table gives way to a new rooms
    // screen of the table's region, with the rooms of its location.
    void playNowFromTheLobby()
    {
        HubFixture f(false);
        QVERIFY(enterLobby(f));
        CPopUp::removeAllPopUp();
        HubFixture::lobby()->playNow_clickHandler();
        QVERIFY(waitFor([] { return V::currentView == QLatin1String("TableView") && V::tableView; }));
        QCOMPARE(sent("play now").first()["body"].toObject(), QJsonObject());
        QCOMPARE(V::tableView->data.value("RoomsShown"), QJsonValue(false));
        f.settle(ViewNavigator::SLIDE_MS);
        CPopUp::removeAllPopUp();
        const QJsonObject region = CData::regionsViewState.data.value("region").toObject();
        V::tableView->doLeftTable({});
        QVERIFY(waitFor([this] { return rooms() && V::currentView == QLatin1String("RoomsView") && !V::tableView; }));
        f.settle(ViewNavigator::SLIDE_MS);
        QCOMPARE(rooms()->regionLabel()->text(), region["n"].toString());
        QVERIFY(!rooms()->roomsList.isEmpty());
        // The rooms of the table's location, pushed before the table.
        QCOMPARE(CData::rooms["jt"], QJsonValue(2));
        QCOMPARE(rooms()->roomsList.size(), CData::rooms["data"].toArray().size());
        saveShot(f.app.get(), "lobby-sandbox-rooms-after-play-now");
    }

    // The screens with the sandbox's data.
    void look()
    {
        HubFixture f(false);
        QVERIFY(enterLobby(f));
        CPopUp::removeAllPopUp();
        saveShot(f.app.get(), "lobby-sandbox-regions");
        HubFixture::lobby()->showLocationMenu(0);
        QVERIFY(waitFor([this] { return rooms() && !V::isLoadingDialogShowing; }));
        rooms()->roomItem_clickHandler(rooms()->roomsList.first());
        QVERIFY(waitFor([this] { return !rooms()->tableList[0]->_id.isNull(); }));
        f.settle(ViewNavigator::SLIDE_MS);
        saveShot(f.app.get(), "lobby-sandbox-rooms");
    }

    // The settings dialog's invitation switch reaches the server: the next
    // handshake after a reconnect carries the player's choice.
    void allowInvitedReachesTheServer()
    {
        HubFixture f(false);
        QVERIFY(enterLobby(f));
        QVERIFY(CData::allowInvited);
        CPopUp::removeAllPopUp();
        QVERIFY(sandbox->clearLog());
        SettingDialog *d = SettingDialog::showDialog();
        f.settle();
        clickItem(Stage::instance(), d->radAllowInvitedNo);
        const QJsonArray off = sent("allow invited");
        QCOMPARE(off.size(), 1);
        QCOMPARE(off.first()["body"].toObject(), (QJsonObject{{"ai", 0}}));

        CPopUp::removeAllPopUp();
        QVERIFY(sandbox->clearLog());
        QVERIFY(sandbox->drop({{"uid", uid}}));
        QVERIFY(waitFor([] { return V::isLoadingDialogShowing; }));
        f.settle(SocketLogic::RECONNECT_DELAY_MS);
        QVERIFY(waitFor([] { return !V::isLoadingDialogShowing; }));
        QVERIFY(!CData::allowInvited);

        QVERIFY(sandbox->clearLog());
        d = SettingDialog::showDialog();
        f.settle();
        clickItem(Stage::instance(), d->radAllowInvitedYes);
        QCOMPARE(sent("allow invited").first()["body"].toObject(), (QJsonObject{{"ai", 1}}));
        QVERIFY(CData::allowInvited);
    }

    // Leaving the location: one "left location", the lobby again.
    void leaveLocation()
    {
        HubFixture f(false);
        QVERIFY(enterRooms(f));
        QVERIFY(sandbox->clearLog());
        rooms()->leftLocation();
        QVERIFY(waitFor([this] { return HubFixture::lobby() && V::currentView == QLatin1String("Regions"); }));
        const QJsonArray left = sent("left location");
        QCOMPARE(left.size(), 1);
        QCOMPARE(left[0]["body"]["id"], CData::rooms["id"]);
        QCOMPARE(CData::handShakeData, QJsonValue(QJsonObject()));
    }

    // The hello answer's announcements show in no more runs than num_show.
    void announcementsAcrossRuns()
    {
        QJsonObject hello;
        {
            bool done = false;
            Common::getHTML(Language::HELLO_SERVER_URL, HelloReply::requestFields("1.0.0"),
                            [&](bool error, const QString &text) {
                                QVERIFY(!error);
                                hello = QJsonDocument::fromJson(text.toUtf8()).object();
                                done = true;
                            });
            QVERIFY(QTest::qWaitFor([&] { return done; }, WaitMs));
        }
        hello["announcements"] =
            QJsonArray{QJsonObject{{"id", "twice"},
                                   {"title", "Hai lần"},
                                   {"num_show", 2},
                                   {"messages", QJsonArray{QJsonObject{{"content", "Xin chào"}}}}}};
        QVERIFY(sandbox->answerWeb({{"path", "/game/request"}, {"body", hello}}));
        QTemporaryDir dir;
        const QString store = dir.filePath("runs.json");
        int shown = 0;
        for (int run = 0; run < 3; ++run) {
            CData::announcementShown = false;
            Config::ANNOUNCEMENTS = {};
            applyHello();
            QCOMPARE(Config::ANNOUNCEMENTS.size(), 1);
            HubFixture f(false);
            PersistentStore::setLocation(store);
            QVERIFY(enterLobby(f));
            shown += qobject_cast<Announcements *>(CPopUp::topPopUp()) != nullptr;
            CPopUp::removeAllPopUp();
        }
        QCOMPARE(shown, 2);
        PersistentStore::setLocation(store);
        QCOMPARE(Announcements::storedCount("twice"), 2);
    }

    // The leaderboard from "/game/top", then a failing service.
    void leaderboard()
    {
        HubFixture f(false);
        QVERIFY(enterLobby(f));
        CPopUp::removeAllPopUp();
        HubFixture::lobby()->showTopTable_clickHandler();
        QVERIFY(waitFor([] { return qobject_cast<TopPeople *>(CPopUp::topPopUp()) != nullptr; }));
        auto *top = qobject_cast<TopPeople *>(CPopUp::topPopUp());
        QCOMPARE(top->currentCode(), QString("rich"));
        QVERIFY(top->top3Row()->numChildren() > 0);
        QVERIFY(!V::isLoadingDialogShowing);
        CPopUp::removeAllPopUp();

        QVERIFY(sandbox->answerWeb({{"path", "/game/top"}, {"status", 500}, {"body", QJsonObject{{"error", "down"}}}}));
        HubFixture::lobby()->showTopTable_clickHandler();
        QVERIFY(waitFor([] { return HubFixture::topDialog() != nullptr; }));
        QCOMPARE(HubFixture::topDialog()->message(), Regions::TOP_ERROR_TEXT);
        QVERIFY(!V::isLoadingDialogShowing);
    }
};

QTEST_MAIN(TestLobbySandbox)
#include "tst_lobby_sandbox.moc"
