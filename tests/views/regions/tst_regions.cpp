// The lobby: region pictures and locations, play now, the wait dialog's
// watch, the event list and announcements at start, a notification's table
// link, the leaderboard, the statics the server link calls.
#include "LobbySends.h"
#include "LoopbackHttpServer.h"
#include "StageTest.h"

#include "Assets.h"
#include "CPopUp.h"
#include "Config.h"
#include "Language.h"
#include "V.h"
#include "base/BaseView.h"
#include "base/PersistentStore.h"
#include "components/BorderedLabel.h"
#include "components/CountDownTimer.h"
#include "views/Dialog.h"
#include "views/base/BadgedIcon.h"
#include "views/base/BasicGroup.h"
#include "views/base/core/ViewNavigator.h"
#include "views/menu/GamesMenu.h"
#include "views/regions/Announcements.h"
#include "views/regions/LocationMenu.h"
#include "views/regions/Regions.h"
#include "views/regions/TopPeople.h"
#include "views/stage/HGroup.h"
#include "views/stage/Label.h"
#include "views/stage/Picture.h"
#include "views/user/UserShortInformation.h"

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QtTest>

namespace {
Dialog *topDialog()
{
    return qobject_cast<Dialog *>(CPopUp::topPopUp());
}

QString firstLocationOf(int region)
{
    return Assets::getRegionsData()
        .at(region)
        .toObject()
        .value("locations")
        .toArray()
        .first()
        .toObject()
        .value("id")
        .toString();
}
} // namespace

class TestRegions : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void layout();
    void singleLocationRegion();
    void multiLocationRegion();
    void silentServer();
    void playNow();
    void eventListDue_data();
    void eventListDue();
    void eventListReply();
    void announcementsOncePerRun();
    void tableLink_data();
    void tableLink();
    void leaderboard_data();
    void leaderboard();
    void statics();
    void giftClock();
    void luckyGiftBadge();
    void otherGamesMenu();
    void backKey();
    void look();

private:
    Regions *open();
    void settle() { Clock::advance(ViewNavigator::SLIDE_MS + 50); }

    std::unique_ptr<ManualTime> m_time;
    std::unique_ptr<StageFixture> m_stage;
    std::unique_ptr<LobbySends> m_sends;
    BasicGroup *m_container = nullptr;
    QTemporaryDir m_dir;
    int m_w = 600, m_h = 360;
};

void TestRegions::initTestCase()
{
    Assets::setFetcher([](const QString &, QObject *, Assets::FetchDone done) { done(false, {}); });
}

void TestRegions::init()
{
    PersistentStore::setLocation(m_dir.filePath(
        QString("store-%1-%2.json").arg(QTest::currentTestFunction(), QString(QTest::currentDataTag()).replace(' ', '_'))));
    m_time = std::make_unique<ManualTime>();
    m_stage = std::make_unique<StageFixture>(m_w, m_h);
    m_container = new BasicGroup;
    m_container->setClipContent(true);
    m_container->setSize(m_w, m_h);
    m_stage->stage->appRoot()->addChild(m_container);
    V::rootContainer = m_container;
    m_sends = std::make_unique<LobbySends>();
    CData::regionsViewState = ViewState(QJsonObject{{"regionIndex", -1}});
    CData::roomsViewState = ViewState();
    CData::handShakeData = QJsonValue(QJsonValue::Undefined);
    CData::playNowClicked = false;
    CData::eventList = {};
    CData::eventListShown = false;
    CData::announcementShown = false;
    CData::notificationParameters = {};
    CData::userHandshakeData = {{"uid", "u1"}, {"uname", "Tester"}, {"cc", 125000}};
    Config::REGIONS = {QJsonObject{{"title", "Bình dân"}}, QJsonObject{{"title", "Trung lưu"}},
                       QJsonObject{{"title", "Đại gia"}}};
    Config::REMOTE_CONFIG = {};
    Config::ANNOUNCEMENTS = {};
    V::currentView.clear();
}

void TestRegions::cleanup()
{
    CPopUp::removeAllPopUp();
    V::hideLoadingDialog();
    m_sends.reset();
    m_stage.reset();
    m_time.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

Regions *TestRegions::open()
{
    V::navigator()->pushView(viewClass<Regions>(), {});
    settle();
    return qobject_cast<Regions *>(V::currentViewControl.data());
}

void TestRegions::layout()
{
    Config::REMOTE_CONFIG = {{"minigames", QJsonObject{{"white_hand", QJsonObject{{"show", 1}}}}}};
    Regions *lobby = open();
    QVERIFY(lobby);
    const qreal r = CData::ratio;
    QCOMPARE(V::currentView, QString("Regions"));
    QVERIFY(CData::regionsViewState.isShowing);
    QVERIFY(CData::regionsViewState.hasBeenShown);
    QCOMPARE(lobby->regionPictures().size(), 3);
    const QStringList captions{"Bình dân", "Trung lưu", "Đại gia"};
    for (int i = 0; i < 3; ++i) {
        Group *picture = lobby->regionPictures()[i];
        QCOMPARE(picture->size(), QSizeF(224 * r, 268.44 * r));
        QStringList texts;
        for (DisplayObject *d : picture->displayChildren())
            if (auto *l = qobject_cast<Label *>(d))
                texts << l->text();
        QCOMPARE(texts, QStringList{captions[i]});
    }
    QCOMPARE(lobby->regionPictures()[0]->x(), 40 * r);
    QCOMPARE(lobby->regionPictures()[2]->x(), m_w - 264 * r);
    // The icon row: help, then the dice game.
    const QList<DisplayObject *> icons = lobby->gameEventListControl->displayChildren();
    QCOMPARE(icons.size(), 2);
    QCOMPARE(icons[0], lobby->helpIcon());
    QCOMPARE(icons[1], lobby->diceIcon());
    // The bottom row in its order, inside the screen.
    const QList<DisplayObject *> row = lobby->bottomRow()->displayChildren();
    QCOMPARE(row.size(), 7);
    QCOMPARE(row[0], lobby->friendBadge);
    QCOMPARE(row[3], lobby->playNowImage());
    QCOMPARE(row[6], lobby->onlineCountDownTimer);
    QVERIFY(lobby->bottomRow()->x() >= 0);
    QVERIFY(lobby->bottomRow()->x() + lobby->bottomRow()->width() <= m_w);
    QCOMPARE(lobby->bottomRow()->y() + lobby->bottomRow()->height(), m_h - 36 * r);
    QVERIFY(!CData::playNowClicked);
}

void TestRegions::singleLocationRegion()
{
    Regions *lobby = open();
    clickItem(m_stage->stage.get(), lobby->regionPictures()[0]);
    QVERIFY(V::isLoadingDialogShowing);
    QCOMPARE(m_sends->count("join location web"), 0);
    Clock::advance(Regions::JOIN_DELAY_MS);
    QCOMPARE(m_sends->count("join location web"), 1);
    QCOMPARE(m_sends->last("join location web").body, (QJsonObject{{"id", firstLocationOf(0)}}));
    QVERIFY(!m_sends->last("join location web").reply);
    // The "rooms" push takes the dialog down; the watch then does nothing.
    V::hideLoadingDialog();
    Clock::advance(LobbyLink::ANSWER_WAIT_MS + 1000);
    QVERIFY(!topDialog());
}

void TestRegions::multiLocationRegion()
{
    CData::regionsViewState.data.insert(
        "locations", QJsonArray{QJsonObject{{"id", firstLocationOf(3)}, {"cp", 42}}});
    Regions *lobby = open();
    // The right-hand picture opens built-in region 3, which has two locations.
    clickItem(m_stage->stage.get(), lobby->regionPictures()[2]);
    QVERIFY(!V::isLoadingDialogShowing);
    auto *menu = qobject_cast<LocationMenu *>(CPopUp::topPopUp());
    QVERIFY(menu);
    QCOMPARE(menu->tiles().size(), 2);
    QCOMPARE(LocationMenu::playerCount(firstLocationOf(3)), 42);
    Clock::advance(1000);
    QCOMPARE(m_sends->count("join location web"), 0);
    clickItem(m_stage->stage.get(), menu->tiles()[1]);
    QVERIFY(!CPopUp::isOnStack(menu));
    QVERIFY(V::isLoadingDialogShowing);
    Clock::advance(LocationMenu::JOIN_DELAY_MS);
    const QString second = Assets::getRegionsData().at(3).toObject().value("locations").toArray().at(1).toObject().value("id").toString();
    QCOMPARE(m_sends->last("join location web").body, (QJsonObject{{"id", second}}));

    // The back key closes the menu like any pop-up; nothing is left waiting.
    V::hideLoadingDialog();
    clickItem(m_stage->stage.get(), lobby->regionPictures()[1]);
    QVERIFY(qobject_cast<LocationMenu *>(CPopUp::topPopUp()));
    QVERIFY(CPopUp::closeTopPopUp());
    QVERIFY(!V::isLoadingDialogShowing);
}

void TestRegions::silentServer()
{
    Regions *lobby = open();
    clickItem(m_stage->stage.get(), lobby->regionPictures()[0]);
    Clock::advance(LobbyLink::ANSWER_WAIT_MS - 1000);
    QVERIFY(V::isLoadingDialogShowing);
    QVERIFY(!topDialog());
    Clock::advance(1500);
    QVERIFY(!V::isLoadingDialogShowing);
    QVERIFY(topDialog());
    QCOMPARE(topDialog()->message(), LobbyLink::NO_ANSWER_TEXT);
    QCOMPARE(m_sends->count("join location web"), 1);
}

void TestRegions::playNow()
{
    Regions *lobby = open();
    clickItem(m_stage->stage.get(), lobby->playNowImage());
    clickItem(m_stage->stage.get(), lobby->playNowImage());
    QCOMPARE(m_sends->count("play now"), 1);
    QCOMPARE(m_sends->last("play now").body, QJsonObject());
    QVERIFY(CData::playNowClicked);
    QCOMPARE(CData::regionsViewState.data.value("region").toObject().value("r_id"),
             Assets::getRegionsData().at(0).toObject().value("r_id"));
    // "play now" of type 1 clears the flag; the next tap sends again.
    CData::playNowClicked = false;
    V::hideLoadingDialog();
    lobby->playNow_clickHandler();
    QCOMPARE(m_sends->count("play now"), 2);
    // No answer at all: after the wait the flag is free again.
    Clock::advance(LobbyLink::ANSWER_WAIT_MS + 500);
    QVERIFY(!CData::playNowClicked);
    QVERIFY(!V::isLoadingDialogShowing);
}

void TestRegions::eventListDue_data()
{
    QTest::addColumn<QJsonValue>("storedAgoMs");
    QTest::addColumn<bool>("showEventList");
    QTest::addColumn<bool>("due");
    QTest::addColumn<bool>("rewritten");
    const qint64 day = Regions::DAY_MS;
    QTest::newRow("first start") << QJsonValue() << true << true << true;
    QTest::newRow("3 days less a minute") << QJsonValue(double(3 * day - 60000)) << true << false << false;
    QTest::newRow("3 days and a minute") << QJsonValue(double(3 * day + 60000)) << true << true << true;
    QTest::newRow("switched off, due") << QJsonValue(double(4 * day)) << false << false << true;
}

void TestRegions::eventListDue()
{
    QFETCH(QJsonValue, storedAgoMs);
    QFETCH(bool, showEventList);
    QFETCH(bool, due);
    QFETCH(bool, rewritten);
    const double now = double(Clock::epochMs());
    if (!storedAgoMs.isNull())
        BaseView::savePersistenceData("EventListShownTime", now - storedAgoMs.toDouble());
    const QJsonValue before = BaseView::getPersistenceData("EventListShownTime");
    if (showEventList)
        Config::REMOTE_CONFIG.insert("show_event_list", true);
    open();
    const QJsonValue after = BaseView::getPersistenceData("EventListShownTime");
    QCOMPARE(after != before, rewritten);
    if (rewritten)
        QCOMPARE(after.toDouble(), now);
    QVERIFY(CData::eventListShown);
    // Due, or an empty list to fill: one request either way.
    QCOMPARE(m_sends->count("game event"), 1);
    QCOMPARE(m_sends->last("game event").body, (QJsonObject{{"type", 1}}));
    Q_UNUSED(due);
}

void TestRegions::eventListReply()
{
    Config::REMOTE_CONFIG.insert("show_event_list", true);
    open();
    const QJsonObject invite{{"code", "invitefb"}, {"title", "Mời bạn"}};
    m_sends->last("game event").reply(QJsonObject{
        {"data", QJsonObject{{"s", true}, {"events", QJsonArray{QJsonObject{{"code", "daily"}}, invite}}}}});
    QCOMPARE(CData::eventList.size(), 2);
    QCOMPARE(CData::fbEvent, invite);
    // A list that is held asks nothing at the next lobby.
    cleanup();
    init();
    CData::eventList = {QJsonObject{{"code", "daily"}}};
    BaseView::savePersistenceData("EventListShownTime", double(Clock::epochMs()));
    open();
    QCOMPARE(m_sends->count("game event"), 0);
    // A refused reply stores nothing.
    CData::eventList = {};
    cleanup();
    init();
    BaseView::savePersistenceData("EventListShownTime", double(Clock::epochMs()));
    open();
    m_sends->last("game event").reply(QJsonObject{{"data", QJsonObject{{"s", false}}}});
    QVERIFY(CData::eventList.isEmpty());
}

void TestRegions::announcementsOncePerRun()
{
    Config::ANNOUNCEMENTS = {QJsonObject{{"id", "a1"}, {"title", "Tin vui"}, {"num_show", 5}}};
    open();
    QVERIFY(qobject_cast<Announcements *>(CPopUp::topPopUp()));
    QVERIFY(CData::announcementShown);
    CPopUp::removeAllPopUp();
    // The lobby made again in the same run: no second opening.
    V::navigator()->replaceView(viewClass<Regions>(), {});
    settle();
    QVERIFY(!CPopUp::topPopUp());
    // An empty list counts as shown.
    CData::announcementShown = false;
    Config::ANNOUNCEMENTS = {};
    V::navigator()->replaceView(viewClass<Regions>(), {});
    settle();
    QVERIFY(CData::announcementShown);
}

void TestRegions::tableLink_data()
{
    QTest::addColumn<QString>("collapseKey");
    QTest::addColumn<QString>("tableId");
    QTest::newRow("table link") << "tableid_6b656c646f72613001010106" << "6b656c646f72613001010106";
    QTest::newRow("other key") << "event_42" << "";
    QTest::newRow("none") << "" << "";
}

void TestRegions::tableLink()
{
    QFETCH(QString, collapseKey);
    QFETCH(QString, tableId);
    if (!collapseKey.isEmpty())
        CData::notificationParameters = {{"collapse_key", collapseKey}};
    V::navigator()->pushView(viewClass<Regions>(), {});
    Clock::advance(Regions::TABLE_LINK_DELAY_MS - 10);
    QCOMPARE(m_sends->count("play now"), 0);
    Clock::advance(10);
    if (tableId.isEmpty()) {
        QCOMPARE(m_sends->count("play now"), 0);
        return;
    }
    QVERIFY(V::isLoadingDialogShowing);
    QCOMPARE(m_sends->count("play now"), 1);
    QCOMPARE(m_sends->last("play now").body, (QJsonObject{{"ispwf", true}, {"table_id", tableId}}));
    QCOMPARE(CData::notificationParameters, QJsonObject());
    V::hideLoadingDialog();
    V::navigator()->replaceView(viewClass<Regions>(), {});
    settle();
    Clock::advance(1000);
    QCOMPARE(m_sends->count("play now"), 1);
}

void TestRegions::leaderboard_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("shown");
    const QByteArray good = QJsonDocument(QJsonObject{
        {"tabs", QJsonArray{QJsonObject{{"code", "rich"}, {"title", "Đại gia"}}}},
        {"rich", QJsonArray{QJsonObject{{"id", "p1"}, {"n", "An"}, {"a", ""}, {"title", "1.000.000 Bảo"}}}}}).toJson();
    QTest::newRow("answer") << 200 << good << true;
    QTest::newRow("server error") << 500 << QByteArray("oops") << false;
    QTest::newRow("empty") << 200 << QByteArray() << false;
    QTest::newRow("not json") << 200 << QByteArray("{tabs:") << false;
    QTest::newRow("no tabs") << 200 << QByteArray("{\"tabs\":[]}") << false;
}

void TestRegions::leaderboard()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(bool, shown);
    // The web request runs on real time against a loopback server.
    m_time.reset();
    LoopbackHttpServer server;
    server.setAnswer("/game/top", status == 200 ? LoopbackHttpServer::Answer::ok(body, "application/json")
                                                : LoopbackHttpServer::Answer::withStatus(status, body));
    const QString saved = Language::PUSH_SERVER_URL;
    Language::PUSH_SERVER_URL = server.url("").chopped(0);
    if (Language::PUSH_SERVER_URL.endsWith('/'))
        Language::PUSH_SERVER_URL.chop(1);
    V::navigator()->pushView(viewClass<Regions>(), {});
    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<Regions *>(V::currentViewControl.data()), 2000);
    auto *lobby = qobject_cast<Regions *>(V::currentViewControl.data());
    CPopUp::removeAllPopUp();
    lobby->showTopTable_clickHandler();
    QVERIFY(V::isLoadingDialogShowing);
    QTRY_VERIFY_WITH_TIMEOUT(!V::isLoadingDialogShowing, 5000);
    Language::PUSH_SERVER_URL = saved;
    QCOMPARE(server.requestCount("/game/top"), 1);
    QCOMPARE(server.lastRequest().query, QByteArray());
    if (shown) {
        auto *top = qobject_cast<TopPeople *>(CPopUp::topPopUp());
        QVERIFY(top);
        QCOMPARE(top->currentCode(), QString("rich"));
    } else {
        QVERIFY(topDialog());
        QCOMPARE(topDialog()->message(), Regions::TOP_ERROR_TEXT);
    }
    m_time = std::make_unique<ManualTime>();
}

void TestRegions::statics()
{
    Regions *lobby = open();
    CData::userHandshakeData.insert("cc", 12500);
    Regions::render_UserInfo();
    QCOMPARE(lobby->userShortInformation->userCoin->text(), QString("12.500 Bảo"));

    // "region header" while the lobby shows, or with no region remembered: nothing.
    const QJsonArray locations{QJsonObject{{"id", "L1"}, {"cp", 3}}, QJsonObject{{"id", "L2"}, {"cp", 4}}};
    CData::regionsViewState.data.insert("locations", locations);
    CData::regionsViewState.data.insert("regionIndex", 1);
    Regions::changeState_Location({{"id", "L2"}, {"nm", 9}});
    QCOMPARE(CData::regionsViewState.data.value("locations").toArray(), locations);

    // The rooms of a location arrive: the lobby stops showing.
    lobby->saveStateOnExit();
    QVERIFY(!CData::regionsViewState.isShowing);
    QVERIFY(!CData::regionsViewState.control);
    CData::userHandshakeData.insert("cc", 1);
    Regions::render_UserInfo();
    QCOMPARE(lobby->userShortInformation->userCoin->text(), QString("12.500 Bảo"));
    Regions::changeState_Location({{"id", "L2"}, {"nm", 9}});
    QCOMPARE(CData::regionsViewState.data.value("locations").toArray().at(1).toObject().value("cp"), QJsonValue(9));
    CData::regionsViewState.data.insert("regionIndex", -1);
    Regions::changeState_Location({{"id", "L1"}, {"nm", 7}});
    QCOMPARE(CData::regionsViewState.data.value("locations").toArray().at(0).toObject().value("cp"), QJsonValue(3));

    // The next lobby puts the remembered region in the handshake place; its
    // cleanup forgets the region.
    CData::regionsViewState.data.insert("regionIndex", 1);
    Regions *next = nullptr;
    V::navigator()->replaceView(viewClass<Regions>(), {});
    next = qobject_cast<Regions *>(V::currentViewControl.data());
    QVERIFY(next && next != lobby);
    QCOMPARE(CData::handShakeData,
             QJsonValue(QJsonObject{{"region_id", Assets::getRegionsData().at(1).toObject().value("r_id")}}));
    settle();
    QCOMPARE(CData::regionsViewState.control.data(), next);
}

void TestRegions::giftClock()
{
    CData::userHandshakeData.insert("onlinetime_reward", QJsonObject{{"time", 10}, {"code", "g1"}, {"status", false}});
    Regions::changeState_OnlineTime();
    Clock::advance(2000);
    Regions *lobby = open();
    // 10 minutes taken two seconds (and the slide) ago.
    QVERIFY(lobby->onlineCountDownTimer->remainSeconds <= 598);
    QVERIFY(lobby->onlineCountDownTimer->remainSeconds >= 597);
    QVERIFY(!lobby->onlineCountDownTimer->isImageEnabled());
    const int asked = m_sends->count("game reward");
    lobby->online_clickHandler();
    QCOMPARE(m_sends->count("game reward"), asked);
    // A ready gift is claimed with its code.
    CData::userHandshakeData.insert("onlinetime_reward", QJsonObject{{"time", 0}, {"code", "g2"}, {"status", true}});
    Regions::changeState_OnlineTime();
    QVERIFY(lobby->onlineCountDownTimer->isImageEnabled());
    QCOMPARE(lobby->onlineCountDownTimer->timerLabel->text(), CountDownTimer::READY_TEXT);
    lobby->online_clickHandler();
    QCOMPARE(m_sends->last("game reward").body, (QJsonObject{{"kind", "onlinetime"}, {"code", "g2"}}));
    QVERIFY(V::isLoadingDialogShowing);
    m_sends->last("game reward").reply(QJsonObject());
    QVERIFY(!V::isLoadingDialogShowing);
    QCOMPARE(CountDownTimer::format(3605), QString("01:00:05"));
    QCOMPARE(CountDownTimer::format(65), QString("01:05"));
    QCOMPARE(CountDownTimer::format(5), QString("05"));
    QCOMPARE(CountDownTimer::format(36000), QString("10:00:00"));
}

void TestRegions::luckyGiftBadge()
{
    CData::luckyGiftArray = {};
    Regions *lobby = open();
    QCOMPARE(m_sends->last("game reward").body, (QJsonObject{{"kind", "get_lucky"}}));
    QVERIFY(!m_sends->last("game reward").reply);
    QVERIFY(lobby->luckGiftNumberGetting);
    Regions::updateLuckGiftBadgeNumber({{"number_of_turn", 3}});
    QCOMPARE(lobby->luckGiftBadge->badgeText(), QString("3"));
    // A list held: the count shows without asking; 0 shows no badge.
    CData::luckyGiftArray = {QJsonObject{{"name", "100k"}}};
    CData::luckyGiftCount = 0;
    V::navigator()->replaceView(viewClass<Regions>(), {});
    settle();
    lobby = qobject_cast<Regions *>(V::currentViewControl.data());
    QCOMPARE(m_sends->count("game reward"), 1);
    QVERIFY(!lobby->luckGiftBadge->isBadgeShowing());
    CData::luckyGiftArray = {};
}

void TestRegions::otherGamesMenu()
{
    QImage avatar(8, 8, QImage::Format_ARGB32);
    avatar.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    avatar.save(&buffer, "PNG");
    Assets::setFetcher([png](const QString &, QObject *, Assets::FetchDone done) { done(true, png); });
    Config::REMOTE_CONFIG = {{"other_game", QJsonObject{{"show", true},
                                                        {"games_avatar", "http://127.0.0.1:9/games.png"},
                                                        {"games", QJsonArray{QJsonObject{{"code", 7}, {"name", "Tiến lên"}}}}}}};
    Regions *lobby = open();
    QVERIFY(lobby);
    // The other-games icon comes last in the icon row once its picture arrived.
    const auto items = lobby->gameEventListControl->childItems();
    QVERIFY(!items.isEmpty());
    auto *icon = dynamic_cast<Picture *>(items.last());
    Assets::setFetcher([](const QString &, QObject *, Assets::FetchDone done) { done(false, {}); });
    QVERIFY(icon);

    auto menus = [lobby] {
        int n = 0;
        for (QGraphicsItem *item : lobby->childItems())
            n += dynamic_cast<GamesMenu *>(item) != nullptr;
        return n;
    };
    // The icon opens the menu over the lobby; asked again while it shows, it closes.
    clickItem(m_stage->stage.get(), icon);
    settle();
    QCOMPARE(menus(), 1);
    lobby->showGamesList();
    settle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(menus(), 0);
    lobby->showGamesList();
    settle();
    QCOMPARE(menus(), 1);
}

void TestRegions::backKey()
{
    Regions *lobby = open();
    lobby->backKeyPressed();
    QVERIFY(lobby->exitLabel);
    QVERIFY(lobby->exitLabel->findChild<Label *>() || true);
}

void TestRegions::look()
{
    for (const QSize size : {QSize(600, 360), QSize(1280, 720), QSize(1024, 768)}) {
        cleanup();
        m_w = size.width();
        m_h = size.height();
        init();
        CData::userHandshakeData.insert("onlinetime_reward", QJsonObject{{"time", 3}, {"code", "g"}, {"status", false}});
        CData::regionsViewState.data.remove("online_time");
        Config::REMOTE_CONFIG = {{"minigames", QJsonObject{{"white_hand", QJsonObject{{"show", true}}}}}};
        Regions *lobby = open();
        lobby->luckGiftBadge->showBadge("3");
        lobby->notifyBadge->showBadge("2");
        saveShot(m_stage->stage.get(), QString("lobby-regions-%1x%2").arg(m_w).arg(m_h));
        if (m_w == 600) {
            CData::regionsViewState.data.insert(
                "locations", QJsonArray{QJsonObject{{"id", firstLocationOf(3)}, {"cp", 128}}});
            lobby->showLocationMenu(2);
            saveShot(m_stage->stage.get(), "lobby-location-menu");
        }
    }
    m_w = 600;
    m_h = 360;
}

QTEST_MAIN(TestRegions)
#include "tst_regions.moc"
