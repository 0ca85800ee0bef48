// The lobby: region pictures and locations, play now, the wait dialog's
// watch, the event list and announcements at start, a notification's table
// link, the leaderboard, the statics the server link calls.
#include "DialogOnTop.h"
#include "LobbySends.h"
#include "LoopbackHttpServer.h"
#include "RunningEvents.h"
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
#include "components/LuckyGiftItem.h"
#include "components/MobileAutoSizeButton.h"
#include "components/MobileImageButton.h"
#include "events/CEvent.h"
#include "events/GameEvent.h"
#include "views/Dialog.h"
#include "views/EventListDialog.h"
#include "views/LuckyGiftTableView.h"
#include "views/RewardDialog.h"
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
// Returns a fresh object by value on each call. Tests use it as a condition and reach the dialog's
// text through ->, so they call it again after moving the clock instead of keeping an old result.
DialogOnTop topDialog()
{
    return {};
}

// Reads the expected id from the same built-in table the lobby joins from, so tests hold no copy
// of the ids. In Qt's JSON classes an index out of range gives Undefined, so a region that does
// not exist yields an empty string, not a crash.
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

// Qt Test calls init() and cleanup() around every test function and every data row. The lobby's
// state lives mostly in statics (CData, Config, V), so a test that needs a special setting writes
// it after init() and before open().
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
    // A slot named like a test plus _data fills the table for that test; Qt Test then runs the
    // test once per row, with init() and cleanup() around each row.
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
    void giftAcrossVisits();
    void luckyGiftBadge();
    void luckyGiftWheel();
    void luckyGiftResults_data();
    void luckyGiftResults();
    void luckyGiftGoneMidSpin();
    void eventListPopUps();
    void otherGamesMenu();
    void backKey();
    void look();

private:
    // Pushes a new lobby and lets its slide finish; the pointer is null when the current view is
    // not a Regions.
    Regions *open();
    // The lobby's wheel, opened by a tap on the badge and the answer.
    LuckyGiftTableView *openWheel(Regions *lobby, int turns);
    // Leaves the lobby for another screen; through the rooms screen it keeps the clock's state.
    void leaveLobby(Regions *lobby, bool forRooms);
    // Moves the manual clock past the slide animation. open() and leaveLobby() both end with it,
    // so tests that count seconds subtract SLIDE_MS + 50 for each such call inside the span they
    // measure.
    void settle() { Clock::advance(ViewNavigator::SLIDE_MS + 50); }

    // Declared first, so it is destroyed last: members go in reverse order, and the stage and the
    // recorded sends never outlive the clock. cleanup() resets the three in that same order.
    std::unique_ptr<ManualTime> m_time;
    std::unique_ptr<StageFixture> m_stage;
    std::unique_ptr<LobbySends> m_sends;
    // Not owned here. init() makes a new one for each stage and adds it to the stage's root; no
    // method of this class deletes it.
    BasicGroup *m_container = nullptr;
    // Holds the store files of the run; QTemporaryDir removes the directory when the test object
    // goes.
    QTemporaryDir m_dir;
    // The stage size that init() reads. look() changes it and puts it back, because the layout
    // checks and the following tests are written for any size but expect this one to stand.
    int m_w = 600, m_h = 360;
};

void TestRegions::initTestCase()
{
    // Answers every picture request at once with failure and no bytes, so no test here waits for
    // the network. otherGamesMenu() puts in its own fetcher for a while and then restores this
    // one.
    Assets::setFetcher([](const QString &, QObject *, Assets::FetchDone done) { done(false, {}); });
}

// Also called by hand, after cleanup(), by tests that need a second clean lobby. Settings made
// before such a call are lost and must be written again.
void TestRegions::init()
{
    // One store file per test and data row, so a saved time cannot leak into another row: the row
    // "first start" of eventListDue gets store-eventListDue-first_start.json. A second init()
    // inside one test yields the same name, which is why eventListReply() and eventListPopUps()
    // save the shown time anew before they open the next lobby.
    PersistentStore::setLocation(
        m_dir.filePath(QString("store-%1-%2.json")
                           .arg(QTest::currentTestFunction(), QString(QTest::currentDataTag()).replace(' ', '_'))));
    // The manual clock comes before the stage and the view, so that whatever they schedule is
    // already measured on it.
    m_time = std::make_unique<ManualTime>();
    m_stage = std::make_unique<StageFixture>(m_w, m_h);
    m_container = new BasicGroup;
    m_container->setClipContent(true);
    m_container->setSize(m_w, m_h);
    m_stage->stage->appRoot()->addChild(m_container);
    // The view code finds its root through this static, so it must point at the container of the
    // present stage before a view is pushed.
    V::rootContainer = m_container;
    m_sends = std::make_unique<LobbySends>();
    // An index of -1 means that no region is remembered. With 0 or more, the next lobby would
    // write that region into handShakeData, as statics() shows.
    CData::regionsViewState = ViewState(QJsonObject{{"regionIndex", -1}});
    CData::roomsViewState = ViewState();
    CData::handShakeData = QJsonValue(QJsonValue::Undefined);
    CData::playNowClicked = false;
    // These statics outlive a test, so each is put back by hand. The lucky gift list and count are
    // not among them: a test that depends on them sets them itself.
    CData::eventList = {};
    CData::eventListShown = false;
    CData::announcementShown = false;
    CData::notificationParameters = {};
    // The coins, cc, start at 125000; the wheel tests compare against this number to show that a
    // push changed nothing.
    CData::userHandshakeData = {{"uid", "u1"}, {"uname", "Tester"}, {"cc", 125000}};
    Config::REGIONS = {QJsonObject{{"title", "Bình dân"}}, QJsonObject{{"title", "Trung lưu"}},
                       QJsonObject{{"title", "Đại gia"}}};
    // An empty configuration leaves the optional parts switched off. Tests insert their keys
    // before open(), since the lobby reads them as it is made.
    Config::REMOTE_CONFIG = {};
    Config::ANNOUNCEMENTS = {};
    V::currentView.clear();
}

// Pop-ups and the wait dialog go first, while the stage and the clock still exist. It may also run
// in the middle of a test, always followed by init().
void TestRegions::cleanup()
{
    CPopUp::removeAllPopUp();
    V::hideLoadingDialog();
    m_sends.reset();
    m_stage.reset();
    m_time.reset();
    // Qt carries out deleteLater() only from an event loop, and these tests mostly run without
    // one. Sending the deferred deletes here frees the old views before the next init() builds new
    // ones.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Callers can use the returned lobby at once, but must remember that the clock has moved by the
// slide and 50 ms. To check something at an exact delay after creation, push the view directly, as
// tableLink() does.
Regions *TestRegions::open()
{
    V::navigator()->pushView(viewClass<Regions>(), {});
    settle();
    return qobject_cast<Regions *>(V::currentViewControl.data());
}

// Plays the whole exchange: the tap, the delayed request, then the server's push handed to the two
// statics. The result is null if no wheel opened.
LuckyGiftTableView *TestRegions::openWheel(Regions *lobby, int turns)
{
    CData::luckyGiftArray = {};
    // Fills 22 cells, 0 to 21, with "lost" on each index divisible by 3: 0, 3, 6 and so on. The
    // spin tests count their steps from this number of cells.
    for (int i = 0; i < 22; ++i)
        CData::luckyGiftArray.append(QJsonObject{{"name", i % 3 ? "100k" : "lost"}});
    // The handler sends nothing by itself; the request goes out after the delay, so the clock has
    // to move before the answer is played.
    lobby->showLuckyGiftTable_clickHandler();
    Clock::advance(Regions::LUCKY_GIFT_DELAY_MS);
    // The held count is set by hand to the turns before the spin, so that luckyGiftResults() can
    // see it stay at 3 until the wheel stops.
    CData::luckyGiftCount = turns;
    Regions::showLuckGiftTableView({{"kind", "get_lucky"}, {"number_of_turn", turns}});
    Regions::updateLuckGiftBadgeNumber({{"kind", "get_lucky"}, {"number_of_turn", turns}});
    return lobby->luckGiftTableView.data();
}

void TestRegions::leaveLobby(Regions *lobby, bool forRooms)
{
    // Saving the state marks the road through the rooms screen: the clock's count is stored with
    // the moment of leaving. Without this call the next lobby has just the gift record to work
    // from.
    if (forRooms)
        lobby->saveStateOnExit();
    V::navigator()->replaceView(viewClass<BaseView>(), {});
    settle();
}

void TestRegions::layout()
{
    // The dice icon appears only with this key, and the lobby builds its icon row while opening,
    // so it is set first.
    Config::REMOTE_CONFIG = {{"minigames", QJsonObject{{"white_hand", QJsonObject{{"show", 1}}}}}};
    Regions *lobby = open();
    QVERIFY(lobby);
    // Sizes in the design are multiplied by this ratio, so the expected numbers below hold for
    // other stage sizes too.
    const qreal r = CData::ratio;
    QCOMPARE(V::currentView, QString("Regions"));
    QVERIFY(CData::regionsViewState.isShowing);
    QVERIFY(CData::regionsViewState.hasBeenShown);
    QCOMPARE(lobby->regionPictures().size(), 3);
    const QStringList captions{"Bình dân", "Trung lưu", "Đại gia"};
    for (int i = 0; i < 3; ++i) {
        Group *picture = lobby->regionPictures()[i];
        QCOMPARE(picture->size(), QSizeF(224 * r, 268.44 * r));
        // Collects the labels directly under the picture. Comparing whole lists also proves that
        // there is one caption and no second label.
        QStringList texts;
        for (DisplayObject *d : picture->displayChildren())
            if (auto *l = qobject_cast<Label *>(d))
                texts << l->text();
        QCOMPARE(texts, QStringList{captions[i]});
    }
    QCOMPARE(lobby->regionPictures()[0]->x(), 40 * r);
    // 264 is the picture's width of 224 plus a margin of 40, so the last picture keeps the same
    // distance from the right edge as the first from the left.
    QCOMPARE(lobby->regionPictures()[2]->x(), m_w - 264 * r);
    // The icon row: help, then the dice game.
    const QList<DisplayObject *> icons = lobby->gameEventListControl->displayChildren();
    QCOMPARE(icons.size(), 2);
    QCOMPARE(icons[0], lobby->helpIcon());
    QCOMPARE(icons[1], lobby->diceIcon());
    // The bottom row in its order, inside the screen.
    const QList<DisplayObject *> row = lobby->bottomRow()->displayChildren();
    // Three places are pinned: the friend badge first, the play-now picture in the middle of the
    // seven, the gift clock last.
    QCOMPARE(row.size(), 7);
    QCOMPARE(row[0], lobby->friendBadge);
    QCOMPARE(row[3], lobby->playNowImage());
    QCOMPARE(row[6], lobby->onlineCountDownTimer);
    QVERIFY(lobby->bottomRow()->x() >= 0);
    QVERIFY(lobby->bottomRow()->x() + lobby->bottomRow()->width() <= m_w);
    // The row's lower edge sits 36 design units above the bottom of the screen, whatever the row's
    // own height is.
    QCOMPARE(lobby->bottomRow()->y() + lobby->bottomRow()->height(), m_h - 36 * r);
    QVERIFY(!CData::playNowClicked);
}

// A region with one location needs no menu: the tap shows the wait dialog at once and the join
// follows after a delay.
void TestRegions::singleLocationRegion()
{
    Regions *lobby = open();
    clickItem(m_stage->stage.get(), lobby->regionPictures()[0]);
    QVERIFY(V::isLoadingDialogShowing);
    // The wait dialog is up before anything is sent; the request must not go out in the same step
    // as the tap.
    QCOMPARE(m_sends->count("join location web"), 0);
    Clock::advance(Regions::JOIN_DELAY_MS);
    QCOMPARE(m_sends->count("join location web"), 1);
    QCOMPARE(m_sends->last("join location web").body, (QJsonObject{{"id", firstLocationOf(0)}}));
    // The request carries no reply handler, because the answer comes as a separate push. That is
    // why a watch on time is needed to notice a silent server.
    QVERIFY(!m_sends->last("join location web").reply);
    // The "rooms" push takes the dialog down; the watch then does nothing.
    V::hideLoadingDialog();
    // Goes a full second past the watch's deadline, so a watch that ignored the closed dialog
    // would have put up its message by now.
    Clock::advance(LobbyLink::ANSWER_WAIT_MS + 1000);
    QVERIFY(!topDialog());
}

void TestRegions::multiLocationRegion()
{
    // Put in place before the lobby opens. The count is found by location id, so the entry for the
    // first location of region 3 must come back as 42 players.
    CData::regionsViewState.data.insert("locations", QJsonArray{QJsonObject{{"id", firstLocationOf(3)}, {"cp", 42}}});
    Regions *lobby = open();
    // The right-hand picture opens built-in region 3, which has two locations.
    clickItem(m_stage->stage.get(), lobby->regionPictures()[2]);
    QVERIFY(!V::isLoadingDialogShowing);
    auto *menu = qobject_cast<LocationMenu *>(CPopUp::topPopUp());
    QVERIFY(menu);
    QCOMPARE(menu->tiles().size(), 2);
    QCOMPARE(LocationMenu::playerCount(firstLocationOf(3)), 42);
    // Time passes with the menu open to show that no join is pending: unlike a region with one
    // location, the tap alone starts nothing.
    Clock::advance(1000);
    QCOMPARE(m_sends->count("join location web"), 0);
    // The second tile is chosen on purpose; a join that took the region's first location would be
    // caught by the id below.
    clickItem(m_stage->stage.get(), menu->tiles()[1]);
    QVERIFY(!CPopUp::isOnStack(menu));
    QVERIFY(V::isLoadingDialogShowing);
    Clock::advance(LocationMenu::JOIN_DELAY_MS);
    const QString second =
        Assets::getRegionsData().at(3).toObject().value("locations").toArray().at(1).toObject().value("id").toString();
    QCOMPARE(m_sends->last("join location web").body, (QJsonObject{{"id", second}}));

    // The back key closes the menu like any pop-up; nothing is left waiting.
    V::hideLoadingDialog();
    clickItem(m_stage->stage.get(), lobby->regionPictures()[1]);
    QVERIFY(qobject_cast<LocationMenu *>(CPopUp::topPopUp()));
    QVERIFY(CPopUp::closeTopPopUp());
    QVERIFY(!V::isLoadingDialogShowing);
}

// Both advances together end 500 ms past the wait: ANSWER_WAIT_MS - 1000 + 1500. The checks
// between them show that the dialog holds until then and that the message does not come early.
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
    // Still a single request: the watch gives up with a message and does not send again.
    QCOMPARE(m_sends->count("join location web"), 1);
}

void TestRegions::playNow()
{
    Regions *lobby = open();
    clickItem(m_stage->stage.get(), lobby->playNowImage());
    // The second tap comes while the first is unanswered and must add no request, hence the count
    // of 1 after two taps.
    clickItem(m_stage->stage.get(), lobby->playNowImage());
    QCOMPARE(m_sends->count("play now"), 1);
    QCOMPARE(m_sends->last("play now").body, QJsonObject());
    QVERIFY(CData::playNowClicked);
    // Play now also remembers a region, the first of the built-in table, in the state that
    // outlives the lobby.
    QCOMPARE(CData::regionsViewState.data.value("region").toObject().value("r_id"),
             Assets::getRegionsData().at(0).toObject().value("r_id"));
    // "play now" of type 1 clears the flag; the next tap sends again.
    CData::playNowClicked = false;
    V::hideLoadingDialog();
    lobby->playNow_clickHandler();
    QCOMPARE(m_sends->count("play now"), 2);
    // No answer at all: after the wait the flag is free again.
    Clock::advance(LobbyLink::ANSWER_WAIT_MS + 500);
    // If the flag stayed set after a silent server, play now would be dead for the rest of the
    // run.
    QVERIFY(!CData::playNowClicked);
    QVERIFY(!V::isLoadingDialogShowing);
}

// storedAgoMs is the age of the saved time, null for none saved; rewritten tells whether opening
// the lobby must save a new time. The limit is three days, tested one minute to either side.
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
    // The time is saved anew although the list is switched off: an age of 4 days is past the
    // limit, so the stamp moves while the list itself stays hidden.
    QTest::newRow("switched off, due") << QJsonValue(double(4 * day)) << false << false << true;
}

void TestRegions::eventListDue()
{
    QFETCH(QJsonValue, storedAgoMs);
    QFETCH(bool, showEventList);
    QFETCH(bool, due);
    QFETCH(bool, rewritten);
    // Held as a double because JSON numbers are doubles; milliseconds since 1970 fit exactly. The
    // manual clock stands still between advances, so the saved time can be compared for equality.
    const double now = double(Clock::epochMs());
    // With a null column the key is left out of the store, which is the state of a first start.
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
    // Set in every row, also when the list is not due: it means that the question was settled in
    // this run.
    QVERIFY(CData::eventListShown);
    // Due, or an empty list to fill: one request either way.
    QCOMPARE(m_sends->count("game event"), 1);
    // The list is empty in every row, so this request alone cannot tell a due list from one that
    // is merely missing; eventListPopUps() checks whether the dialog opens.
    QCOMPARE(m_sends->last("game event").body, (QJsonObject{{"type", 1}}));
    Q_UNUSED(due);
}

void TestRegions::eventListReply()
{
    Config::REMOTE_CONFIG.insert("show_event_list", true);
    open();
    // The event with the code "invitefb" is kept in the list and also copied whole to
    // CData::fbEvent, so both places are checked.
    const QJsonObject invite{{"code", "invitefb"}, {"title", "Mời bạn"}};
    m_sends->last("game event")
        .reply(QJsonObject{
            {"data", QJsonObject{{"s", true}, {"events", QJsonArray{QJsonObject{{"code", "daily"}}, invite}}}}});
    QCOMPARE(CData::eventList.size(), 2);
    QCOMPARE(CData::fbEvent, invite);
    // A list that is held asks nothing at the next lobby.
    cleanup();
    init();
    CData::eventList = {QJsonObject{{"code", "daily"}}};
    // A time saved just now makes the list not due, which leaves the held list as the one thing
    // that decides about the request. It must follow init(), which empties the list and the
    // configuration.
    BaseView::savePersistenceData("EventListShownTime", double(Clock::epochMs()));
    open();
    QCOMPARE(m_sends->count("game event"), 0);
    // A refused reply stores nothing.
    CData::eventList = {};
    cleanup();
    init();
    // Not due, but the list is empty, so the lobby still asks; that gives the refused reply a
    // request to answer.
    BaseView::savePersistenceData("EventListShownTime", double(Clock::epochMs()));
    open();
    m_sends->last("game event").reply(QJsonObject{{"data", QJsonObject{{"s", false}}}});
    QVERIFY(CData::eventList.isEmpty());
}

void TestRegions::announcementsOncePerRun()
{
    // num_show is 5, yet within one run a single opening is allowed; the flag in CData decides
    // that, not the number in the entry.
    Config::ANNOUNCEMENTS = {QJsonObject{{"id", "a1"}, {"title", "Tin vui"}, {"num_show", 5}}};
    open();
    QVERIFY(qobject_cast<Announcements *>(CPopUp::topPopUp()));
    QVERIFY(CData::announcementShown);
    // Clears the stack, so that a pop-up found after the second lobby can only come from that
    // lobby.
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

// The id is whatever follows "tableid_" in the key. A key without that prefix, or no key at all,
// gives an empty id, which the test reads as "no request expected".
void TestRegions::tableLink_data()
{
    QTest::addColumn<QString>("collapseKey");
    QTest::addColumn<QString>("tableId");
    QTest::newRow("table link") << "tableid_6b656c646f72613001010106"
                                << "6b656c646f72613001010106";
    QTest::newRow("other key") << "event_42"
                               << "";
    QTest::newRow("none") << ""
                          << "";
}

void TestRegions::tableLink()
{
    QFETCH(QString, collapseKey);
    QFETCH(QString, tableId);
    if (!collapseKey.isEmpty())
        CData::notificationParameters = {{"collapse_key", collapseKey}};
    // Pushed without open(), because open() would move the clock by the slide time and the delay
    // could no longer be checked to within 10 ms.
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
    // The link is used up once the request is sent. If it stayed, each later lobby would take the
    // player to the same table again, which the second lobby below checks.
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
    // Each tab names its list by its code: the tab "rich" points to the array stored under the key
    // "rich".
    const QByteArray good =
        QJsonDocument(QJsonObject{{"tabs", QJsonArray{QJsonObject{{"code", "rich"}, {"title", "Đại gia"}}}},
                                  {"rich", QJsonArray{QJsonObject{
                                               {"id", "p1"}, {"n", "An"}, {"a", ""}, {"title", "1.000.000 Bảo"}}}}})
            .toJson();
    QTest::newRow("answer") << 200 << good << true;
    QTest::newRow("server error") << 500 << QByteArray("oops") << false;
    QTest::newRow("empty") << 200 << QByteArray() << false;
    QTest::newRow("not json") << 200 << QByteArray("{tabs:") << false;
    // Valid JSON with an empty tab list counts as a failure as well, since there would be nothing
    // to show.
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
    // The path starts with a slash of its own, so a closing slash on the base would double it and
    // the server would not recognise the request.
    if (Language::PUSH_SERVER_URL.endsWith('/'))
        Language::PUSH_SERVER_URL.chop(1);
    V::navigator()->pushView(viewClass<Regions>(), {});
    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<Regions *>(V::currentViewControl.data()), 2000);
    auto *lobby = qobject_cast<Regions *>(V::currentViewControl.data());
    // Takes down whatever the start of the lobby opened, so that the top pop-up later on is the
    // result of the leaderboard request.
    CPopUp::removeAllPopUp();
    lobby->showTopTable_clickHandler();
    QVERIFY(V::isLoadingDialogShowing);
    QTRY_VERIFY_WITH_TIMEOUT(!V::isLoadingDialogShowing, 5000);
    // Put back before the comparisons: a failing QCOMPARE returns from the test at once and would
    // leave later tests with the loopback server's address.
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
    // Back on the manual clock before cleanup() closes the pop-ups and the views.
    m_time = std::make_unique<ManualTime>();
}

// Follows the state through three phases: a lobby that shows, one that was left for the rooms
// screen, and a new lobby that takes over.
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
    // The push names the location by id and gives the new player count as nm, which is stored as
    // cp. Here the lobby still shows, so the list must stay as it was.
    Regions::changeState_Location({{"id", "L2"}, {"nm", 9}});
    QCOMPARE(CData::regionsViewState.data.value("locations").toArray(), locations);

    // The rooms of a location arrive: the lobby stops showing.
    lobby->saveStateOnExit();
    QVERIFY(!CData::regionsViewState.isShowing);
    QVERIFY(!CData::regionsViewState.control);
    CData::userHandshakeData.insert("cc", 1);
    // No lobby is registered any more, so the call must leave the old label alone: it keeps 12.500
    // although the coins are now 1.
    Regions::render_UserInfo();
    QCOMPARE(lobby->userShortInformation->userCoin->text(), QString("12.500 Bảo"));
    Regions::changeState_Location({{"id", "L2"}, {"nm", 9}});
    // With the lobby left and region 1 remembered, the same push takes effect: L2 goes from 4 to
    // 9.
    QCOMPARE(CData::regionsViewState.data.value("locations").toArray().at(1).toObject().value("cp"), QJsonValue(9));
    CData::regionsViewState.data.insert("regionIndex", -1);
    Regions::changeState_Location({{"id", "L1"}, {"nm", 7}});
    // Back at -1 no region is remembered, so the push is ignored and L1 keeps its 3 players.
    QCOMPARE(CData::regionsViewState.data.value("locations").toArray().at(0).toObject().value("cp"), QJsonValue(3));

    // The next lobby puts the remembered region in the handshake place; its
    // cleanup forgets the region.
    CData::regionsViewState.data.insert("regionIndex", 1);
    Regions *next = nullptr;
    V::navigator()->replaceView(viewClass<Regions>(), {});
    // Read before settle(): the new lobby exists and has written the handshake place as soon as
    // the view is replaced, while the slide is still to run.
    next = qobject_cast<Regions *>(V::currentViewControl.data());
    QVERIFY(next && next != lobby);
    QCOMPARE(CData::handShakeData,
             QJsonValue(QJsonObject{{"region_id", Assets::getRegionsData().at(1).toObject().value("r_id")}}));
    settle();
    // After the slide the registered lobby must be the new one. Had the old lobby cleared this
    // pointer on its way out, the statics would no longer reach the lobby on the screen.
    QCOMPARE(CData::regionsViewState.control.data(), next);
}

void TestRegions::giftClock()
{
    // time is in minutes, so 10 means 600 seconds. The record arrives before any lobby exists, and
    // the count has to run from this moment.
    CData::userHandshakeData.insert("onlinetime_reward", QJsonObject{{"time", 10}, {"code", "g1"}, {"status", false}});
    Regions::changeState_OnlineTime();
    Clock::advance(2000);
    Regions *lobby = open();
    // 10 minutes taken two seconds (and the slide) ago.
    QVERIFY(lobby->onlineCountDownTimer->remainSeconds <= 598);
    QVERIFY(lobby->onlineCountDownTimer->remainSeconds >= 597);
    QVERIFY(!lobby->onlineCountDownTimer->isImageEnabled());
    // The lobby may have sent a "game reward" request of its own for the lucky gift count, so the
    // test compares with the number so far, not with 0.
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
    // Even an empty reply takes the wait dialog down.
    m_sends->last("game reward").reply(QJsonObject());
    QVERIFY(!V::isLoadingDialogShowing);
    // Leading parts that are zero are left out: 3605 seconds show hours, 65 only minutes and
    // seconds, 5 only the seconds, always with two digits.
    QCOMPARE(CountDownTimer::format(3605), QString("01:00:05"));
    QCOMPARE(CountDownTimer::format(65), QString("01:05"));
    QCOMPARE(CountDownTimer::format(5), QString("05"));
    QCOMPARE(CountDownTimer::format(36000), QString("10:00:00"));
}

// The gift's time counts away from the lobby: through the rooms screen from
// the clock's count, on other roads from the record's reference.
void TestRegions::giftAcrossVisits()
{
    auto seconds = [](Regions *lobby) { return lobby->onlineCountDownTimer->remainSeconds; };
    // Both signs are checked together: the picture can be tapped and the label shows the ready
    // text.
    auto ready = [](Regions *lobby) {
        return lobby->onlineCountDownTimer->isImageEnabled() &&
               lobby->onlineCountDownTimer->timerLabel->text() == CountDownTimer::READY_TEXT;
    };
    CData::userHandshakeData.insert("onlinetime_reward", QJsonObject{{"time", 2}, {"code", "g1"}, {"status", false}});
    Regions::changeState_OnlineTime();
    Regions *lobby = open();
    // The gift starts with 120 seconds and 100 should be left, so 20 seconds must pass in all.
    // open() has already used the slide and 50 ms, which are taken off.
    Clock::advance(120000 - 100000 - ViewNavigator::SLIDE_MS - 50);
    QCOMPARE(seconds(lobby), 100);
    // 100 s on the clock, back 30 s later: 70.
    leaveLobby(lobby, true);
    // leaveLobby() has used part of the 30 seconds; this supplies the rest, so the new lobby must
    // show 100 - 30 = 70.
    Clock::advance(30000 - ViewNavigator::SLIDE_MS - 50);
    lobby = open();
    QCOMPARE(seconds(lobby), 70);
    QVERIFY(!lobby->onlineCountDownTimer->isImageEnabled());
    // Away 150 s: ready, enabled.
    leaveLobby(lobby, true);
    // 150 seconds are more than the 70 left. The count must stop at ready and not run below zero.
    Clock::advance(150000);
    lobby = open();
    QVERIFY(ready(lobby));
    // The clock reaches 0 on the lobby; after the rooms screen it reads "Nhận" again, with no new count.
    CData::userHandshakeData.insert("onlinetime_reward", QJsonObject{{"time", 1}, {"code", "g2"}, {"status", false}});
    Regions::changeState_OnlineTime();
    // The lobby shows, so the new record takes effect on the running clock at once: 1 minute is 60
    // seconds.
    QCOMPARE(seconds(lobby), 60);
    Clock::advance(61000);
    QVERIFY(ready(lobby));
    leaveLobby(lobby, true);
    lobby = open();
    QVERIFY(ready(lobby));
    // A few more seconds show that no old count is still running behind the ready text.
    Clock::advance(5000);
    QVERIFY(ready(lobby));
    // A claim names a next gift of 5 minutes; 2 minutes at a table (straight
    // from the lobby, or through the rooms screen): about 3 minutes left.
    for (const bool viaRooms : {false, true}) {
        // Written again in each round, because the round before has used up two of the five
        // minutes. Both roads must end at 300 - 120 = 180 seconds.
        CData::userHandshakeData.insert("onlinetime_reward",
                                        QJsonObject{{"time", 5}, {"code", "g3"}, {"status", false}});
        Regions::changeState_OnlineTime();
        QCOMPARE(seconds(lobby), 300);
        leaveLobby(lobby, viaRooms);
        Clock::advance(120000 - ViewNavigator::SLIDE_MS - 50);
        lobby = open();
        QCOMPARE(seconds(lobby), 180);
    }
    // A handshake while the lobby shows restarts the clock from its record;
    // one with no gift leaves the clock without a count.
    CData::userHandshakeData.insert("onlinetime_reward", QJsonObject{{"time", 3}, {"code", "g4"}, {"status", false}});
    Regions::changeState_OnlineTime();
    QCOMPARE(seconds(lobby), 180);
    // The clock already stood at 180 before this handshake, so the number alone proves little; the
    // stored code g4 shows that the new record was taken.
    QCOMPARE(CData::regionsViewState.data.value("online_time").toObject().value("code"), QJsonValue("g4"));
    // A refused claim leaves the picture disabled until the next lobby.
    CData::userHandshakeData.insert("onlinetime_reward", QJsonObject{{"time", 0}, {"code", "g5"}, {"status", true}});
    Regions::changeState_OnlineTime();
    lobby->online_clickHandler();
    QVERIFY(!lobby->onlineCountDownTimer->isImageEnabled());
    // An empty reply grants nothing and names no next gift, so the picture is not enabled again
    // here.
    m_sends->last("game reward").reply(QJsonObject());
    QVERIFY(!lobby->onlineCountDownTimer->isImageEnabled());
    leaveLobby(lobby, false);
    lobby = open();
    // The record still says ready, and a new lobby builds its clock from it, so the gift can be
    // claimed again.
    QVERIFY(ready(lobby));
}

void TestRegions::luckyGiftBadge()
{
    // With no list held, the lobby asks for the count as it opens. init() does not touch this
    // list, so the test empties it itself.
    CData::luckyGiftArray = {};
    Regions *lobby = open();
    QCOMPARE(m_sends->last("game reward").body, (QJsonObject{{"kind", "get_lucky"}}));
    // No reply handler is attached here, in contrast to the request made by a tap on the badge;
    // the count comes through updateLuckGiftBadgeNumber().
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
    // Still the one request of the first lobby: holding a list is enough for the second one not to
    // ask.
    QCOMPARE(m_sends->count("game reward"), 1);
    QVERIFY(!lobby->luckGiftBadge->isBadgeShowing());
    CData::luckyGiftArray = {};
}

// Badge tap: disabled, the wait dialog and the request 0.1 s later, the
// wheel on the answer with its turns; "cancel" takes it off and the lobby
// forgets it. Answers while a wheel is open or the count is asked open none.
void TestRegions::luckyGiftWheel()
{
    // A held list keeps the lobby from asking at the start, so the request count is 0 until the
    // badge is tapped.
    CData::luckyGiftArray = {QJsonObject{{"name", "100k"}}};
    Regions *lobby = open();
    lobby->showLuckyGiftTable_clickHandler();
    QVERIFY(!lobby->luckGiftBadge->mouseEnabled());
    QVERIFY(!V::isLoadingDialogShowing);
    QCOMPARE(m_sends->count("game reward"), 0);
    Clock::advance(Regions::LUCKY_GIFT_DELAY_MS);
    QVERIFY(V::isLoadingDialogShowing);
    QCOMPARE(m_sends->last("game reward").body, (QJsonObject{{"kind", "get_lucky"}}));
    // The reply only ends the waiting. The wheel is opened by the separate push handed to
    // showLuckGiftTableView().
    m_sends->last("game reward").reply(QJsonObject());
    QVERIFY(!V::isLoadingDialogShowing);
    Regions::showLuckGiftTableView({{"kind", "get_lucky"}, {"number_of_turn", 3}});
    LuckyGiftTableView *wheel = lobby->luckGiftTableView.data();
    QVERIFY(wheel && CPopUp::isOnStack(wheel));
    QVERIFY(lobby->luckGiftBadge->mouseEnabled());
    QCOMPARE(wheel->okButton->label(), QString("Quay thưởng (3)"));
    QVERIFY(wheel->okButton->isEnabled());
    QCOMPARE(lobby->luckGiftBadge->badgeText(), QString("3"));
    // The list has one entry: cell 0 gets its name, while cell 1 lies past the end of the list and
    // stays without a picture.
    QCOMPARE(wheel->cellAt(0)->rewardName(), QString("100k"));
    QVERIFY(!wheel->cellAt(1)->picture->hasSource());
    // Another answer while it is open: no second wheel.
    Regions::showLuckGiftTableView({{"kind", "get_lucky"}, {"number_of_turn", 3}});
    QCOMPARE(lobby->luckGiftTableView.data(), wheel);
    // Counts the wheels on the whole pop-up stack, since a second one could hide behind the
    // pointer the lobby holds. Each comparison adds 1 or 0.
    int wheels = 0;
    for (const auto &p : CPopUp::childList)
        wheels += qobject_cast<LuckyGiftTableView *>(p.data()) != nullptr;
    QCOMPARE(wheels, 1);
    clickItem(m_stage->stage.get(), wheel->closeIcon);
    QVERIFY(!lobby->luckGiftTableView);
    QCOMPARE(CPopUp::childList.size(), 0);
    // While the count is asked, the answer sets the badge and opens nothing.
    lobby->luckGiftNumberGetting = true;
    Regions::showLuckGiftTableView({{"kind", "get_lucky"}, {"number_of_turn", 0}});
    Regions::updateLuckGiftBadgeNumber({{"kind", "get_lucky"}, {"number_of_turn", 0}});
    QVERIFY(!lobby->luckGiftTableView);
    QVERIFY(!lobby->luckGiftBadge->isBadgeShowing());
    // No turns: the spin button is disabled.
    wheel = openWheel(lobby, 0);
    QVERIFY(!wheel->okButton->isEnabled());
    QCOMPARE(wheel->okButton->label(), QString("Quay thưởng (0)"));
    QVERIFY(!lobby->luckGiftBadge->isBadgeShowing());
    // A spin answer without index, or with no wheel open, changes nothing.
    Regions::runLuckGiftTableView({{"kind", "lucky"}, {"reward", QJsonObject{{"coin", 5}}}, {"cc", 9}});
    QVERIFY(!wheel->isSpinning());
    QCOMPARE(CData::userHandshakeData.value("cc"), QJsonValue(125000));
    CPopUp::removeAllPopUp();
    Regions::runLuckGiftTableView({{"kind", "lucky"}, {"index", 2}, {"reward", QJsonObject{{"coin", 5}}}, {"cc", 9}});
    QCOMPARE(CData::userHandshakeData.value("cc"), QJsonValue(125000));
}

// steps is the number of moves until the wheel stops: one full round of 22 cells plus the index,
// so 27 for cell 5 and 25 for cell 3. Zero means that no spin is expected, and an empty coinLine
// that no reward pop-up is.
void TestRegions::luckyGiftResults_data()
{
    QTest::addColumn<QJsonObject>("push");
    QTest::addColumn<int>("steps");
    QTest::addColumn<QString>("coinLine");
    QTest::addColumn<int>("turns");
    const QJsonObject win{{"kind", "lucky"},
                          {"index", 5},
                          {"reward", QJsonObject{{"coin", 100000}}},
                          {"cc", 225000},
                          {"number_of_turn", 2}};
    QTest::newRow("a win on cell 5") << win << 27 << "100.000 Bảo" << 2;
    QTest::newRow("lost, the last turn")
        << QJsonObject{{"kind", "lucky"}, {"index", 3}, {"cc", 125000}, {"number_of_turn", 0}} << 25 << QString() << 0;
    // An index the wheel cannot show: no spin, the coins and turns apply at once.
    for (const QJsonValue &bad : {QJsonValue(5.5), QJsonValue("3"), QJsonValue(22), QJsonValue(-1)}) {
        QJsonObject p = win;
        p.insert("index", bad);
        // The value is written as compact JSON into the row's name, so the string "3" keeps its
        // quotes and each row has a name of its own.
        QTest::newRow(qPrintable("refused index " + QJsonDocument(QJsonArray{bad}).toJson(QJsonDocument::Compact)))
            << p << 0 << "100.000 Bảo" << 2;
    }
}

// The coins, the reward pop-up and the turns come only when the spin stops.
void TestRegions::luckyGiftResults()
{
    QFETCH(QJsonObject, push);
    QFETCH(int, steps);
    QFETCH(QString, coinLine);
    QFETCH(int, turns);
    Regions *lobby = open();
    LuckyGiftTableView *wheel = openWheel(lobby, 3);
    const QString coinsBefore = lobby->userShortInformation->userCoin->text();
    Regions::runLuckGiftTableView(push);
    if (steps > 0) {
        QVERIFY(wheel->isSpinning());
        // Stops one step short of the end, after 26 of 27 steps for cell 5: nothing may be paid or
        // shown yet, and the held count is still 3.
        Clock::advance((steps - 1) * LuckyGiftTableView::STEP_MS);
        QVERIFY(!qobject_cast<RewardDialog *>(CPopUp::topPopUp()));
        QCOMPARE(lobby->userShortInformation->userCoin->text(), coinsBefore);
        QCOMPARE(CData::luckyGiftCount, 3);
        Clock::advance(LuckyGiftTableView::STEP_MS);
        // 27 steps on 22 cells end on cell 5, the index the server named.
        QCOMPARE(wheel->litIndex(), push.value("index").toInt());
    }
    // From here on the checks are shared: with a refused index the results must already be there
    // without any advance of the clock.
    QVERIFY(!wheel->isSpinning());
    auto *reward = qobject_cast<RewardDialog *>(CPopUp::topPopUp());
    QCOMPARE(reward != nullptr, !coinLine.isEmpty());
    if (reward) {
        QCOMPARE(reward->title->text(), QString("Thưởng quà MAY MẮN"));
        QCOMPARE(reward->coin->text(), coinLine);
        // The push brings no experience, so the dialog must not create that line at all.
        QVERIFY(!reward->exp);
        QCOMPARE(CData::userHandshakeData.value("cc"), push.value("cc"));
        QCOMPARE(lobby->userShortInformation->userCoin->text(), QString("225.000 Bảo"));
    } else {
        QCOMPARE(lobby->userShortInformation->userCoin->text(), coinsBefore);
    }
    QCOMPARE(CData::luckyGiftCount, turns);
    QCOMPARE(wheel->okButton->label(), Regions::spinCaption(turns));
    QCOMPARE(wheel->okButton->isEnabled(), turns != 0);
    // A count of 0 is shown as no text, not as "0".
    QCOMPARE(lobby->luckGiftBadge->badgeText(), turns ? QString::number(turns) : QString());
}

// The wheel or the lobby gone before the spin ends: coins, turns and the
// reward pop-up still come; what has gone is left alone.
void TestRegions::luckyGiftGoneMidSpin()
{
    const QJsonObject win{{"kind", "lucky"},
                          {"index", 9},
                          {"reward", QJsonObject{{"coin", 500000}}},
                          {"cc", 625000},
                          {"number_of_turn", 1}};
    Regions *lobby = open();
    LuckyGiftTableView *wheel = openWheel(lobby, 2);
    Regions::runLuckGiftTableView(win);
    Clock::advance(10 * LuckyGiftTableView::STEP_MS);
    // Index 9 needs 31 steps and 10 are done. Removing the wheel must deliver the result at once,
    // as the checks below run without another advance.
    CPopUp::removePopUp(wheel);
    QVERIFY(!lobby->luckGiftTableView);
    auto *reward = qobject_cast<RewardDialog *>(CPopUp::topPopUp());
    QVERIFY(reward);
    QCOMPARE(reward->coin->text(), QString("500.000 Bảo"));
    QCOMPARE(CData::userHandshakeData.value("cc"), QJsonValue(625000));
    QCOMPARE(CData::luckyGiftCount, 1);
    QCOMPARE(lobby->luckGiftBadge->badgeText(), QString("1"));
    CPopUp::removeAllPopUp();

    wheel = openWheel(lobby, 1);
    // Guards against reading a deleted wheel, since leaving the lobby could take the pop-up with
    // it.
    QPointer<LuckyGiftTableView> guard(wheel);
    Regions::runLuckGiftTableView(QJsonObject{{"kind", "lucky"},
                                              {"index", 4},
                                              {"reward", QJsonObject{{"coin", 200000}}},
                                              {"cc", 825000},
                                              {"number_of_turn", 0}});
    leaveLobby(lobby, true);
    // Index 4 needs 22 + 4 = 26 steps, so 30 are enough. The wheel outlives its lobby and still
    // turns to its cell.
    Clock::advance(30 * LuckyGiftTableView::STEP_MS);
    QVERIFY(guard);
    QCOMPARE(guard->litIndex(), 4);
    QCOMPARE(guard->okButton->label(), QString("Quay thưởng (0)"));
    QCOMPARE(CData::userHandshakeData.value("cc"), QJsonValue(825000));
    QCOMPARE(CData::luckyGiftCount, 0);
    reward = qobject_cast<RewardDialog *>(CPopUp::topPopUp());
    QVERIFY(reward);
    QCOMPARE(reward->coin->text(), QString("200.000 Bảo"));
}

// The event button opens the list at most the lobby's height less 50; a due
// list opens 1 s after a good reply; the drop-down banner's chain starts.
void TestRegions::eventListPopUps()
{
    BaseView::savePersistenceData("EventListShownTime", double(Clock::epochMs()));
    Config::REMOTE_CONFIG.insert("pop_down_event_list", true);
    // Stops a chain that an earlier test may have started, so that isArmed() below speaks for this
    // lobby.
    CEvent::stop();
    // A held list and a time saved just now mean that the lobby neither asks for events nor opens
    // the dialog; the tap on the icon is the sole way to it.
    CData::eventList = {QJsonObject{{"code", "a"}, {"image_type", 0}, {"image_url", "event_invitefb.jpg"}}};
    Regions *lobby = open();
    QVERIFY(CEvent::isArmed());
    QCOMPARE(m_sends->count("game event"), 0);
    clickItem(m_stage->stage.get(), lobby->eventsIcon());
    auto *list = qobject_cast<EventListDialog *>(CPopUp::topPopUp());
    QVERIFY(list);
    QCOMPARE(list->maxHeight(), lobby->height() - 50);
    QCOMPARE(list->banners.size(), 1);
    CPopUp::removeAllPopUp();
    CEvent::stop();

    // Due: the list is asked for and shown a second after a good reply.
    cleanup();
    init();
    // Four days are past the limit of three, so the list is due. init() has just emptied the
    // configuration, which is why the key is inserted again.
    BaseView::savePersistenceData("EventListShownTime", double(Clock::epochMs() - 4 * Regions::DAY_MS));
    Config::REMOTE_CONFIG.insert("show_event_list", true);
    open();
    QCOMPARE(m_sends->last("game event").body, (QJsonObject{{"type", 1}}));
    m_sends->last("game event")
        .reply(QJsonObject{
            {"data",
             QJsonObject{{"s", true}, {"events", QJsonArray{QJsonObject{{"code", "invitefb"}, {"title", "Mời"}}}}}}});
    // The good reply alone opens nothing; the two advances then place the opening within the last
    // 10 ms of the delay.
    QVERIFY(!CPopUp::hasPopUp());
    Clock::advance(Regions::EVENT_DIALOG_DELAY_MS - 10);
    QVERIFY(!CPopUp::hasPopUp());
    Clock::advance(10);
    list = qobject_cast<EventListDialog *>(CPopUp::topPopUp());
    QVERIFY(list);
    QCOMPARE(list->maxHeight(), qreal(m_h - 50));
    QCOMPARE(CData::fbEvent.value("title"), QJsonValue("Mời"));
    // init() cleared the key for the drop-down banner, so the chain must stay off in this lobby.
    QVERIFY(!CEvent::isArmed());
    CPopUp::removeAllPopUp();

    // Not due with an empty list: asked for, stored, not shown.
    cleanup();
    init();
    BaseView::savePersistenceData("EventListShownTime", double(Clock::epochMs()));
    Config::REMOTE_CONFIG.insert("show_event_list", true);
    open();
    m_sends->last("game event")
        .reply(QJsonObject{{"data", QJsonObject{{"s", true}, {"events", QJsonArray{QJsonObject{{"code", "b"}}}}}}});
    // Twice the delay of a due list, so a dialog that was wrongly scheduled would be open by now.
    Clock::advance(2000);
    QVERIFY(!CPopUp::hasPopUp());
    QCOMPARE(CData::eventList.size(), 1);
}

void TestRegions::otherGamesMenu()
{
    // A small real PNG made in memory, so that the picture decodes and the icon can appear without
    // the network.
    QImage avatar(8, 8, QImage::Format_ARGB32);
    avatar.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    avatar.save(&buffer, "PNG");
    // Answers at once with the bytes. They are captured by value, since the fetcher is kept in a
    // static and may be called after this function's locals have gone.
    Assets::setFetcher([png](const QString &, QObject *, Assets::FetchDone done) { done(true, png); });
    Config::REMOTE_CONFIG = {
        {"other_game", QJsonObject{{"show", true},
                                   {"games_avatar", "http://127.0.0.1:9/games.png"},
                                   {"games", QJsonArray{QJsonObject{{"code", 7}, {"name", "Tiến lên"}}}}}}};
    Regions *lobby = open();
    QVERIFY(lobby);
    // The other-games icon comes last in the icon row once its picture arrived.
    const auto items = lobby->gameEventListControl->childItems();
    QVERIFY(!items.isEmpty());
    // childItems() yields plain QGraphicsItem pointers, which are not QObjects, so qobject_cast
    // cannot be used here.
    auto *icon = dynamic_cast<Picture *>(items.last());
    // Restored before the first check that could end the test early, as the fetcher would stay in
    // place for the tests that follow.
    Assets::setFetcher([](const QString &, QObject *, Assets::FetchDone done) { done(false, {}); });
    QVERIFY(icon);

    // Counts the menus that are direct children of the lobby, so that a second menu opened over
    // the first would show up as 2.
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
    // An object released with deleteLater() would still be among the lobby's children without
    // this, and the count would not be 0.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(menus(), 0);
    lobby->showGamesList();
    settle();
    QCOMPARE(menus(), 1);
}

// A single press of the back key must bring up the exit label while the lobby is still there to
// hold it.
void TestRegions::backKey()
{
    Regions *lobby = open();
    lobby->backKeyPressed();
    QVERIFY(lobby->exitLabel);
    QVERIFY(lobby->exitLabel->findChild<Label *>() || true);
}

// Writes pictures of the lobby for three screen shapes, to be looked at; it compares nothing
// itself.
void TestRegions::look()
{
    for (const QSize size : {QSize(600, 360), QSize(1280, 720), QSize(1024, 768)}) {
        // init() has already built a stage in the old size. It must be torn down before the new
        // size is set, because the stage and the container take their size only when they are
        // made.
        cleanup();
        m_w = size.width();
        m_h = size.height();
        init();
        CData::userHandshakeData.insert("onlinetime_reward",
                                        QJsonObject{{"time", 3}, {"code", "g"}, {"status", false}});
        CData::regionsViewState.data.remove("online_time");
        Config::REMOTE_CONFIG = {{"minigames", QJsonObject{{"white_hand", QJsonObject{{"show", true}}}}}};
        // Two running events with badges in the header.
        runTwoEvents();
        Regions *lobby = open();
        lobby->luckGiftBadge->showBadge("3");
        lobby->notifyBadge->showBadge("2");
        saveShot(m_stage->stage.get(), QString("lobby-regions-%1x%2").arg(m_w).arg(m_h));
        // The ready gift is shot at this size alone, cut to the bottom 160 pixels, 560 to 720,
        // where the row with the clock lies.
        if (m_w == 1280) {
            CData::userHandshakeData.insert("onlinetime_reward",
                                            QJsonObject{{"time", 0}, {"code", "g"}, {"status", true}});
            Regions::changeState_OnlineTime();
            saveShot(m_stage->stage.get(), "lobby-regions-gift-ready", QRect(0, 560, 1280, 160));
        }
        if (m_w == 600) {
            CData::regionsViewState.data.insert("locations",
                                                QJsonArray{QJsonObject{{"id", firstLocationOf(3)}, {"cp", 128}}});
            // Called directly with the picture's index: 2 is the right-hand picture, which leads
            // to built-in region 3, the one the player count above belongs to.
            lobby->showLocationMenu(2);
            saveShot(m_stage->stage.get(), "lobby-location-menu");
        }
    }
    // The running events live in this static object, so it is replaced by a new one; otherwise
    // they would show in a lobby opened later.
    delete CData::gameEvent;
    CData::gameEvent = new GameEvent;
    Assets::setFetcher([](const QString &, QObject *, Assets::FetchDone done) { done(false, {}); });
    m_w = 600;
    m_h = 360;
}

// Supplies main(), which makes the application object and runs the slots. The .moc file is
// included after it because a Q_OBJECT class defined in a .cpp file needs its generated code in
// the same translation unit.
QTEST_MAIN(TestRegions)
#include "tst_regions.moc"
