// The rooms screen: the room list and the nine-table grid, joins, play now,
// leaving, and what the server link calls.
#include "DialogOnTop.h"
#include "LobbySends.h"
#include "RunningEvents.h"
#include "StageTest.h"

#include "Assets.h"
#include "CPopUp.h"
#include "Config.h"
#include "V.h"
#include "base/PersistentStore.h"
#include "components/CTextInput.h"
#include "events/GameEvent.h"
#include "views/Dialog.h"
#include "views/base/BadgedIcon.h"
#include "views/base/BasicGroup.h"
#include "views/base/core/ViewNavigator.h"
#include "views/menu/TablePasswordPrompt.h"
#include "views/regions/Regions.h"
#include "views/rooms/RoomItem.h"
#include "views/rooms/Rooms.h"
#include "views/rooms/TableItem.h"
#include "views/rooms/TableJoin.h"
#include "views/stage/Box.h"
#include "views/stage/HGroup.h"
#include "views/stage/Label.h"
#include "views/stage/Picture.h"
#include "views/stage/Scroller.h"
#include "views/user/UserShortInformation.h"

#include <QBuffer>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// cp runs 0, 7, 14, 21, 28, 35, 2, 9, 16, 23 for ten rooms, so neighbours differ. "count" is the
// percentage of 36 places, capped at 100: room 7 has cp 9, which gives 25 and the text "9/36".
QJsonArray roomRecords(const QString &prefix, int n)
{
    QJsonArray rooms;
    for (int i = 0; i < n; ++i) {
        const int cp = (i * 7) % 40;
        rooms.append(QJsonObject{{"id", QString("%1%2").arg(prefix).arg(i)},
                                 {"n", QString("Phòng %1").arg(i + 1)},
                                 {"c", cp},
                                 {"cp", cp},
                                 {"count", std::min(100.0, cp * 100.0 / 36)},
                                 {"displayText", QString("%1/36").arg(cp)}});
    }
    return rooms;
}

// Ids put a "t" between prefix and index, so prefix "a" gives "at5" for index 5. The fields vary
// by index to mix the looks of the tiles: index 5 alone has "ls" set, "s" is 5 from index 6 on,
// and only index 7 has a "pv".
QJsonArray tableRecords(const QString &prefix, int n)
{
    QJsonArray tables;
    for (int i = 0; i < n; ++i)
        tables.append(QJsonObject{{"id", QString("%1t%2").arg(prefix).arg(i)},
                                  {"n", QString("Bàn %1").arg(i + 1)},
                                  {"pc", i % 5},
                                  {"cc", 1000 * (i + 1)},
                                  {"ls", i == 5 ? 1 : 0},
                                  {"tgud", i % 3},
                                  {"utron", i % 2},
                                  {"ps", i % 2},
                                  {"s", i >= 6 ? 5 : 0},
                                  {"pv", i == 7 ? 25000 : 0}});
    return tables;
}

// Uses the first region and its first location from the assets with ten made-up rooms, "r0" to
// "r9" by default. A held table list counts as this screen's own when its id is one of those.
QJsonObject screenData(const QString &prefix = "r")
{
    const QJsonObject region = Assets::getRegionsData().at(0).toObject();
    return {{"region", region},
            {"location", region.value("locations").toArray().first()},
            {"rooms", roomRecords(prefix, 10)}};
}

// Makes a new object on each call, so a test asks again after each step. It can be empty, hence
// the check before message() is read.
DialogOnTop topDialog()
{
    return {};
}
} // namespace

class TestRooms : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void layout();
    void gridSlots_data();
    void gridSlots();
    void heldTablesOfThisLocation();
    void heldTablesOfAnotherLocation();
    void gridFirstNine();
    void roomTap();
    void tableTapJoins();
    void tableTapAnswers_data();
    void tableTapAnswers();
    void passwordPrompt();
    void blankSlotDoesNothing();
    void delayedRequestAfterTheScreenWent();
    void playNow();
    void leaveOnce();
    void leaveWithoutLobby();
    void updateRoomOccupancy_data();
    void updateRoomOccupancy();
    void updateRoomsAndStatics();
    void dice_data();
    void dice();
    void headerRowsApart_data();
    void headerRowsApart();
    void look();

private:
    // The default data is made anew on each call, so changes a test makes to one screen's records
    // do not reach the next.
    Rooms *open(const QJsonObject &data = screenData());
    // Moves the test clock past the end of the slide. The 50 ms on top keep the check clear of the
    // exact last moment.
    void settle() { Clock::advance(ViewNavigator::SLIDE_MS + 50); }

    // Declared first so that it is destroyed last: the stage and the recorded sends go before the
    // clock.
    std::unique_ptr<ManualTime> m_time;
    std::unique_ptr<StageFixture> m_stage;
    std::unique_ptr<LobbySends> m_sends;
    // Made anew by init() and added to the stage's root; the tests do not delete it themselves.
    BasicGroup *m_container = nullptr;
    QTemporaryDir m_dir;
    // Read by init() only. A test that wants another size sets these, then runs cleanup() and
    // init() itself, and puts 600 by 360 back at the end.
    int m_w = 600, m_h = 360;
};

void TestRooms::initTestCase()
{
    PersistentStore::setLocation(m_dir.filePath("store.json"));
}

// Runs before each test. Much of the screen's state is in statics that outlive it, so they are all
// written again here; otherwise a table list, mark or flag from one test would change the next.
void TestRooms::init()
{
    m_time = std::make_unique<ManualTime>();
    m_stage = std::make_unique<StageFixture>(m_w, m_h);
    m_container = new BasicGroup;
    m_container->setClipContent(true);
    m_container->setSize(m_w, m_h);
    m_stage->stage->appRoot()->addChild(m_container);
    V::rootContainer = m_container;
    m_sends = std::make_unique<LobbySends>();
    CData::roomsViewState = ViewState();
    CData::regionsViewState = ViewState(QJsonObject{{"regionIndex", -1}});
    // Undefined stands for "no tables held". Tests that want some put an object here before
    // open().
    CData::tables = QJsonValue(QJsonValue::Undefined);
    CData::rooms = QJsonObject{{"id", "loc1"}, {"jt", 1}, {"data", QJsonArray()}};
    CData::handShakeData = QJsonValue(QJsonValue::Undefined);
    // Starts as true so that layout() can see that opening the screen clears it.
    CData::playNowClicked = true;
    CData::userHandshakeData = {{"uid", "u1"}, {"uname", "Tester"}, {"cc", 125000}};
    Config::REMOTE_CONFIG = {};
    V::currentView.clear();
}

// Undoes init() from the top down: pop-ups and the wait dialog while the stage is still there,
// then the sends, the stage and the clock. Pending deleteLater() calls run last, so nothing is
// left for the next test.
void TestRooms::cleanup()
{
    CPopUp::removeAllPopUp();
    V::hideLoadingDialog();
    m_sends.reset();
    m_stage.reset();
    m_time.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Pushes the screen as the navigator would show it and waits for the slide. The cast gives null if
// some other view ended up as the current one.
Rooms *TestRooms::open(const QJsonObject &data)
{
    V::navigator()->pushView(viewClass<Rooms>(), data);
    settle();
    return qobject_cast<Rooms *>(V::currentViewControl.data());
}

void TestRooms::layout()
{
    Rooms *rooms = open();
    QVERIFY(rooms);
    const qreal r = CData::ratio;
    QCOMPARE(V::currentView, QString("RoomsView"));
    QVERIFY(CData::roomsViewState.isShowing);
    QCOMPARE(CData::roomsViewState.control.data(), rooms);
    QVERIFY(!CData::playNowClicked);
    QCOMPARE(rooms->tableList.size(), 9);
    // All nine tiles exist even without tables; a null id marks a blank one.
    for (TableItem *t : rooms->tableList)
        QVERIFY(t->_id.isNull());
    QCOMPARE(rooms->roomsList.size(), 10);
    // Two columns, left to right, then down, 10 units apart.
    QCOMPARE(rooms->roomsList[0]->pos(), QPointF(10 * r, 10 * r));
    // The numbers follow from tiles of 160 by 50 units with gaps of 10: the second column starts
    // at 10 + 160 + 10 = 180 and the second row at 10 + 50 + 10 = 70.
    QCOMPARE(rooms->roomsList[1]->pos(), QPointF(180 * r, 10 * r));
    QCOMPARE(rooms->roomsList[2]->pos(), QPointF(10 * r, 70 * r));
    QCOMPARE(rooms->roomScroller()->width(), 350 * r);
    QCOMPARE(rooms->roomScroller()->x(), m_w - 350 * r);
    // Ten rooms make five rows: 5 * 50 plus six gaps of 10 is 310, so there is a gap below the
    // last row as well.
    QCOMPARE(rooms->roomScroller()->content()->height(), 310 * r);
    QCOMPARE(rooms->regionLabel()->text(), QString("Nhà tranh"));
    // No dice icon without the side-game in the configuration.
    QVERIFY(!rooms->diceIcon());
}

void TestRooms::gridSlots_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    for (int i = 0; i < 9; ++i)
        QTest::addRow("slot %d", i + 1) << i << i % 3 << i / 3;
}

// Checks the formula on round numbers first, then the tiles on the real screen. The space left
// over is split between the gaps: (300 - 90) / 2 = 105 across and (240 - 70) / 2 = 85 down, so the
// outer tiles touch the edges of the area.
void TestRooms::gridSlots()
{
    QFETCH(int, slot);
    QFETCH(int, col);
    QFETCH(int, row);
    const QSizeF area(300, 240), tile(90, 70);
    const QPointF p = Rooms::slotPosition(slot, area, tile);
    const qreal xs[] = {0, 105, 210};
    const qreal ys[] = {0, 85, 170};
    QCOMPARE(p, QPointF(xs[col], ys[row]));

    Rooms *rooms = open();
    const qreal r = CData::ratio;
    TableItem *t = rooms->tableList[slot];
    const QPointF onScreen = t->mapToItem(rooms, QPointF(0, 0));
    // The grid has what the room list's 350 units plus 10 leave in width, and what the 60 units at
    // the top leave in height. Slot positions are relative to that area, so 60 units are added to
    // compare them on the screen.
    const QSizeF gridArea(m_w - 360 * r, m_h - 60 * r);
    QCOMPARE(onScreen, Rooms::slotPosition(slot, gridArea, t->size()) + QPointF(0, 60 * r));
}

void TestRooms::heldTablesOfThisLocation()
{
    // "tables" arrived while no rooms screen showed: the next one shows them.
    CData::tables = QJsonObject{{"id", "r3"}, {"data", tableRecords("a", 4)}};
    Rooms *rooms = open();
    // Showing held tables also records their room as the one the player is in, and marks its tile.
    QCOMPARE(CData::handShakeData, QJsonValue(QJsonObject{{"room_id", "r3"}}));
    QVERIFY(rooms->roomsList[3]->isSelected());
    QVERIFY(!rooms->roomsList[2]->isSelected());
    QCOMPARE(rooms->tableList[0]->_id, QString("at0"));
    QCOMPARE(rooms->tableList[3]->titleLabel()->text(), QString("Bàn 4"));
    // Four tables fill slots 0 to 3 and the fifth stays blank.
    QVERIFY(rooms->tableList[4]->_id.isNull());
}

// "other-room" is not among this screen's rooms, so its nine tables must not appear. No room is
// marked and the handshake data stays exactly as it was.
void TestRooms::heldTablesOfAnotherLocation()
{
    CData::tables = QJsonObject{{"id", "other-room"}, {"data", tableRecords("x", 9)}};
    CData::handShakeData = QJsonObject{{"location_id", "loc1"}};
    Rooms *rooms = open();
    for (TableItem *t : rooms->tableList) {
        QVERIFY(t->_id.isNull());
        QVERIFY(t->titleLabel()->text().isEmpty());
    }
    for (RoomItem *room : rooms->roomsList)
        QVERIFY(!room->isSelected());
    QCOMPARE(CData::handShakeData, QJsonValue(QJsonObject{{"location_id", "loc1"}}));
}

void TestRooms::gridFirstNine()
{
    Rooms *rooms = open();
    // Twelve tables for nine tiles: the first nine are shown, ending with "bt8", and the rest are
    // left out.
    CData::tables = QJsonObject{{"id", "r0"}, {"data", tableRecords("b", 12)}};
    rooms->setRoomSelected("r0");
    rooms->reloadTables();
    QCOMPARE(rooms->tableList[8]->_id, QString("bt8"));
    for (TableItem *t : rooms->tableList)
        QVERIFY(t->isVisible());

    // A room with six tables after a room tap: the last three stay hidden.
    rooms->roomItem_clickHandler(rooms->roomsList[1]);
    // The answer for the tapped room replaces the held tables. Marking the room and filling the
    // grid are separate calls, and the test makes both in turn.
    CData::tables = QJsonObject{{"id", "r1"}, {"data", tableRecords("c", 6)}};
    rooms->setRoomSelected("r1");
    rooms->reloadTables();
    for (int i = 0; i < 9; ++i)
        QCOMPARE(rooms->tableList[i]->isVisible(), i < 6);
    QCOMPARE(rooms->tableList[5]->_id, QString("ct5"));
    QVERIFY(rooms->roomsList[1]->isSelected());
    QVERIFY(!rooms->roomsList[0]->isSelected());
}

void TestRooms::roomTap()
{
    CData::tables = QJsonObject{{"id", "r0"}, {"data", tableRecords("a", 9)}};
    Rooms *rooms = open();
    // Selects a table so that the later room tap has a selection to clear. Its request is let out
    // and the record emptied, so the checks below see only what the room taps send.
    rooms->tableItem_clickHandler(rooms->tableList[2]);
    Clock::advance(Rooms::REQUEST_DELAY_MS);
    V::hideLoadingDialog();
    m_sends->sent.clear();
    // The marked room: nothing.
    clickItem(m_stage->stage.get(), rooms->roomsList[0]);
    Clock::advance(200);
    QVERIFY(m_sends->sent.isEmpty());
    QVERIFY(rooms->tableList[0]->isVisible());

    // The grid is hidden and the selection dropped at once, while the request waits for the delay.
    // The old room's tables therefore cannot be tapped in the meantime.
    clickItem(m_stage->stage.get(), rooms->roomsList[1]);
    for (TableItem *t : rooms->tableList) {
        QVERIFY(!t->isVisible());
        QVERIFY(!t->isSelected());
    }
    QVERIFY(m_sends->sent.isEmpty());
    Clock::advance(Rooms::REQUEST_DELAY_MS);
    QCOMPARE(m_sends->events(), QStringList{"join room web"});
    QCOMPARE(m_sends->last("join room web").body, (QJsonObject{{"id", "r1"}}));
    // Sent without a reply handler: the screen does not wait for an answer to this request.
    QVERIFY(!m_sends->last("join room web").reply);
    // The mark waits for the room's tables.
    QVERIFY(rooms->roomsList[0]->isSelected());
}

void TestRooms::tableTapJoins()
{
    CData::tables = QJsonObject{{"id", "r0"}, {"data", tableRecords("a", 9)}};
    Rooms *rooms = open();
    // Set so that the join can be seen to clear it.
    CData::playNowClicked = true;
    clickItem(m_stage->stage.get(), rooms->tableList[4]);
    QVERIFY(rooms->tableList[4]->isSelected());
    QVERIFY(!rooms->tableList[3]->isSelected());
    // The tap itself only moves the selection. The request and the wait dialog both come after the
    // delay.
    QVERIFY(m_sends->sent.isEmpty());
    QVERIFY(!V::isLoadingDialogShowing);
    Clock::advance(Rooms::REQUEST_DELAY_MS);
    QVERIFY(!CData::playNowClicked);
    QVERIFY(V::isLoadingDialogShowing);
    QCOMPARE(m_sends->events(), QStringList{"join table"});
    QCOMPARE(m_sends->last("join table").body, (QJsonObject{{"id", "at4"}}));
    QVERIFY(m_sends->last("join table").reply);
    // No answer is given in this test, so the wait dialog is closed by hand before the next tap.
    V::hideLoadingDialog();
    clickItem(m_stage->stage.get(), rooms->tableList[3]);
    QVERIFY(rooms->tableList[3]->isSelected());
    QVERIFY(!rooms->tableList[4]->isSelected());
}

// One row per kind of answer. 0 asks for the password, as number or text; a negative "s" ends the
// wait with the server's reason, or a fixed text when there is none; 1 or no "s" at all keeps
// waiting for the table itself.
void TestRooms::tableTapAnswers_data()
{
    QTest::addColumn<QJsonObject>("answer");
    QTest::addColumn<bool>("prompt");
    QTest::addColumn<QString>("error");
    QTest::addColumn<bool>("waiting");
    QTest::newRow("locked") << QJsonObject{{"s", 0}} << true << "" << false;
    QTest::newRow("locked, as text") << QJsonObject{{"s", "0"}} << true << "" << false;
    QTest::newRow("joined") << QJsonObject{{"s", 1}} << false << "" << true;
    QTest::newRow("refused with a reason")
        << QJsonObject{{"s", -1}, {"m", "Bàn chơi không tồn tại"}} << false << "Bàn chơi không tồn tại" << false;
    QTest::newRow("refused, no reason") << QJsonObject{{"s", -3}} << false << TableJoin::REFUSED_TEXT << false;
    QTest::newRow("no s") << QJsonObject{} << false << "" << true;
}

void TestRooms::tableTapAnswers()
{
    QFETCH(QJsonObject, answer);
    QFETCH(bool, prompt);
    QFETCH(QString, error);
    QFETCH(bool, waiting);
    CData::tables = QJsonObject{{"id", "r0"}, {"data", tableRecords("a", 9)}};
    Rooms *rooms = open();
    rooms->tableItem_clickHandler(rooms->tableList[5]);
    Clock::advance(Rooms::REQUEST_DELAY_MS);
    // Calls the recorded handler just as an answer from the server would.
    m_sends->last("join table").reply(answer);
    auto *p = qobject_cast<TablePasswordPrompt *>(CPopUp::topPopUp());
    QCOMPARE(p != nullptr, prompt);
    if (p)
        QCOMPARE(p->tableId, QString("at5"));
    QCOMPARE(topDialog() ? topDialog()->message() : QString(), error);
    QCOMPARE(V::isLoadingDialogShowing, waiting);
    // The last part applies only to answers that leave the wait dialog up.
    if (!waiting)
        return;
    // No table arrives: the wait dialog gives up after 15 s with the notice.
    Clock::advance(LobbyLink::ANSWER_WAIT_MS - 500);
    QVERIFY(V::isLoadingDialogShowing);
    // 500 ms short of the limit plus 1000 ms is 500 ms past it, so the two checks stand on either
    // side of the limit.
    Clock::advance(1000);
    QVERIFY(!V::isLoadingDialogShowing);
    QVERIFY(topDialog());
    QCOMPARE(topDialog()->message(), LobbyLink::NO_ANSWER_TEXT);
}

// The count of "join table" follows the steps: 1 from the tap, 2 after the empty password, 4 after
// the two quick submits. The prompt stays open through a wrong password and goes only with a
// successful answer.
void TestRooms::passwordPrompt()
{
    CData::tables = QJsonObject{{"id", "r0"}, {"data", tableRecords("a", 9)}};
    Rooms *rooms = open();
    rooms->tableItem_clickHandler(rooms->tableList[5]);
    Clock::advance(Rooms::REQUEST_DELAY_MS);
    m_sends->last("join table").reply(QJsonObject{{"s", 0}});
    auto *prompt = qobject_cast<TablePasswordPrompt *>(CPopUp::topPopUp());
    QVERIFY(prompt);
    QVERIFY(!prompt->errorLabel()->isVisible());

    // An empty password is sent as it is; a wrong one shows the error line.
    prompt->submit_clickHandler();
    // Still only the tap's request: a submit also waits for its delay.
    QCOMPARE(m_sends->count("join table"), 1);
    Clock::advance(TablePasswordPrompt::SUBMIT_DELAY_MS);
    QCOMPARE(m_sends->count("join table"), 2);
    QCOMPARE(m_sends->last("join table").body, (QJsonObject{{"id", "at5"}, {"p", ""}}));
    QVERIFY(V::isLoadingDialogShowing);
    m_sends->last("join table").reply(QJsonObject{{"s", 0}});
    // A wrong password must end the wait, or the prompt could not be used for another try.
    QVERIFY(!V::isLoadingDialogShowing);
    QVERIFY(prompt->errorLabel()->isVisible());
    QCOMPARE(CPopUp::topPopUp(), prompt);

    // Two quick submits send two requests.
    prompt->passwordInput()->setText("2468");
    prompt->submit_clickHandler();
    prompt->submit_clickHandler();
    Clock::advance(TablePasswordPrompt::SUBMIT_DELAY_MS);
    QCOMPARE(m_sends->count("join table"), 4);
    QCOMPARE(m_sends->last("join table").body.value("p").toString(), QString("2468"));
    m_sends->last("join table").reply(QJsonObject{{"s", 1}});
    QVERIFY(!CPopUp::isOnStack(prompt));
    // The password was accepted but the table has not arrived yet, so the wait goes on without the
    // prompt.
    QVERIFY(V::isLoadingDialogShowing);
}

void TestRooms::blankSlotDoesNothing()
{
    // Opened without held tables, so the first tile has no id. A tap on it must neither select it
    // nor start a join.
    Rooms *rooms = open();
    clickItem(m_stage->stage.get(), rooms->tableList[0]);
    Clock::advance(500);
    QVERIFY(m_sends->sent.isEmpty());
    QVERIFY(!rooms->tableList[0]->isSelected());
    QVERIFY(!V::isLoadingDialogShowing);
}

void TestRooms::delayedRequestAfterTheScreenWent()
{
    CData::tables = QJsonObject{{"id", "r0"}, {"data", tableRecords("a", 9)}};
    CData::regionsViewState.hasBeenShown = false;
    Rooms *rooms = open();
    // Turns null when the screen is deleted, so the test can tell that it is really gone without
    // touching it.
    QPointer<Rooms> guard(rooms);
    rooms->tableItem_clickHandler(rooms->tableList[5]);
    rooms->roomItem_clickHandler(rooms->roomsList[2]);
    rooms->leftLocation();
    settle();
    QVERIFY(!guard);
    Clock::advance(Rooms::REQUEST_DELAY_MS);
    // The requests of taps before the leaving still go; nothing of the screen is touched.
    QCOMPARE(m_sends->count("join table"), 1);
    QCOMPARE(m_sends->count("join room web"), 1);
    // The answer reaches a handler whose screen no longer exists. It must notice that and open
    // neither the password prompt nor a wait dialog.
    m_sends->last("join table").reply(QJsonObject{{"s", 0}});
    QVERIFY(!qobject_cast<TablePasswordPrompt *>(CPopUp::topPopUp()));
    QVERIFY(!V::isLoadingDialogShowing);
}

void TestRooms::playNow()
{
    Rooms *rooms = open();
    // The second tap comes while the first is still being waited for and must not send again.
    clickItem(m_stage->stage.get(), rooms->playNowImage());
    clickItem(m_stage->stage.get(), rooms->playNowImage());
    QCOMPARE(m_sends->count("play now"), 1);
    QCOMPARE(m_sends->last("play now").body, (QJsonObject{{"id", 1}}));
    QVERIFY(CData::playNowClicked);
    QVERIFY(V::isLoadingDialogShowing);
    // The server says nothing: the wait ends with the notice and play now works again.
    Clock::advance(LobbyLink::ANSWER_WAIT_MS + 500);
    QVERIFY(!V::isLoadingDialogShowing);
    // This flag is what holds back further taps, so it has to be cleared when the wait runs out; a
    // tap would otherwise do nothing from then on.
    QVERIFY(!CData::playNowClicked);
    // Takes the notice away before the next tap, so that a later topDialog() can only find a new
    // one.
    CPopUp::removeAllPopUp();
    clickItem(m_stage->stage.get(), rooms->playNowImage());
    QCOMPARE(m_sends->count("play now"), 2);
    // The link drops meanwhile: the reconnect's text takes the dialog over.
    V::showLoadingDialog("Mất kết nối đến máy chủ\nĐang kết nối lại...");
    // The dialog now shows another text, so the play-now wait no longer owns it. When its time
    // runs out it must neither close the dialog nor put up its notice.
    Clock::advance(LobbyLink::ANSWER_WAIT_MS + 500);
    QVERIFY(V::isLoadingDialogShowing);
    QVERIFY(!topDialog());
    V::hideLoadingDialog();
    CData::playNowClicked = false;
    clickItem(m_stage->stage.get(), rooms->playNowImage());
    // "play now" of type 1 from the server link: it takes the dialog down, the watch stops.
    V::hideLoadingDialog();
    // Hiding the dialog and clearing the flag is what ends a wait early. A watch still running
    // would put up the notice within the time that passes next.
    CData::playNowClicked = false;
    Clock::advance(LobbyLink::ANSWER_WAIT_MS + 500);
    QVERIFY(!topDialog());
}

void TestRooms::leaveOnce()
{
    // Puts the lobby below the rooms screen, so leaving has a view to go back to.
    V::navigator()->pushView(viewClass<Regions>(), {});
    settle();
    Rooms *rooms = open();
    CData::handShakeData = QJsonObject{{"room_id", "r1"}};
    clickItem(m_stage->stage.get(), rooms->backIcon());
    clickItem(m_stage->stage.get(), rooms->backIcon());
    // The second tap on the back icon falls into the slide. The leaving flag keeps it from sending
    // a second request.
    QVERIFY(rooms->isLeaving());
    QCOMPARE(m_sends->count("left location"), 1);
    // The id is that of the location in CData::rooms, not of the room in the handshake data.
    QCOMPARE(m_sends->last("left location").body, (QJsonObject{{"id", "loc1"}}));
    QCOMPARE(CData::handShakeData, QJsonValue(QJsonObject()));
    // The state is cleared as the leaving starts, before the slide has ended, so calls that arrive
    // during the slide no longer find this screen.
    QVERIFY(!CData::roomsViewState.isShowing);
    QVERIFY(!CData::roomsViewState.control);
    settle();
    QCOMPARE(V::navigator()->length(), 1);
    QVERIFY(qobject_cast<Regions *>(V::currentViewControl.data()));
    QCOMPARE(V::currentView, QString("Regions"));
}

void TestRooms::leaveWithoutLobby()
{
    // The table put a new rooms screen in its place: the lobby is made anew.
    Rooms *rooms = open();
    // The rooms screen is the only view, so there is nothing below it to go back to.
    QCOMPARE(V::navigator()->length(), 1);
    CData::regionsViewState.hasBeenShown = true;
    rooms->backKeyPressed();
    settle();
    QVERIFY(qobject_cast<Regions *>(V::currentViewControl.data()));
    // The new lobby takes the place of the rooms screen; it is not stacked on top of it.
    QCOMPARE(V::navigator()->length(), 1);
}

// The percentage is worked out from 36 places and capped: 40 gives 111 and so 100, 9 gives 25, and
// 18 sent as text gives 50 like a number. The text keeps the real count, "40/36". Each of the four
// rows expects its own colour.
void TestRooms::updateRoomOccupancy_data()
{
    QTest::addColumn<QJsonValue>("cp");
    QTest::addColumn<double>("count");
    QTest::addColumn<QString>("text");
    QTest::addColumn<uint>("band");
    QTest::newRow("40") << QJsonValue(40) << 100.0 << "40/36" << 0xFD1A02u;
    QTest::newRow("9") << QJsonValue(9) << 25.0 << "9/36" << 0x044BFEu;
    QTest::newRow("18 as text") << QJsonValue("18") << 50.0 << "18/36" << 0xFAC502u;
    QTest::newRow("0") << QJsonValue(0) << 0.0 << "0/36" << 0x007E25u;
}

void TestRooms::updateRoomOccupancy()
{
    QFETCH(QJsonValue, cp);
    QFETCH(double, count);
    QFETCH(QString, text);
    QFETCH(uint, band);
    Rooms *rooms = open();
    // The update carries only the id and "cp"; the percentage, text and colour have to be worked
    // out from them.
    rooms->updateRoom({{"id", "r2"}, {"cp", cp}});
    RoomItem *tile = rooms->roomsList[2];
    QCOMPARE(tile->record().value("count").toDouble(), count);
    QCOMPARE(tile->statusLabel()->text(), text);
    QCOMPARE(tile->statusBox()->fillColor(), band);
    const QString before = rooms->roomsList[3]->statusLabel()->text();
    // An id that matches no room must be ignored, so the neighbouring tile keeps its text.
    rooms->updateRoom({{"id", "nope"}, {"cp", 3}});
    QCOMPARE(rooms->roomsList[3]->statusLabel()->text(), before);
}

void TestRooms::updateRoomsAndStatics()
{
    Rooms *rooms = open();
    rooms->setRoomSelected("r1");
    // updateRooms() takes its list from the lobby's state, not from an argument, so the new rooms
    // are put there first.
    CData::regionsViewState.data.insert("rooms", roomRecords("n", 3));
    rooms->updateRooms();
    // The three new tiles replace all ten old ones, and the mark on "r1" goes with them.
    QCOMPARE(rooms->roomsList.size(), 3);
    QCOMPARE(rooms->roomsList[0]->roomId(), QString("n0"));
    for (RoomItem *room : rooms->roomsList)
        QVERIFY(!room->isSelected());

    CData::userHandshakeData.insert("cc", 990000);
    // Static, so the caller needs no pointer: it reaches the open screen through the shared state.
    Rooms::render_UserInfo();
    QCOMPARE(rooms->userShortInformation->userCoin->text(), QString("990.000 Bảo"));
    // With the state cleared, the static call finds no screen to update. The label of the screen
    // that still exists keeps 990.000 although the balance is now 5.
    Rooms::clearStateOnExit();
    CData::userHandshakeData.insert("cc", 5);
    Rooms::render_UserInfo();
    QCOMPARE(rooms->userShortInformation->userCoin->text(), QString("990.000 Bảo"));
}

// Only an answer with "off" takes the icon away. A plain refusal or an answer without "data" keeps
// it and shows the fixed error text. "s" comes both as a boolean and as a number.
void TestRooms::dice_data()
{
    QTest::addColumn<QJsonValue>("reply");
    QTest::addColumn<bool>("iconStays");
    QTest::addColumn<QString>("error");
    QTest::newRow("opened") << QJsonValue(QJsonObject{{"data", QJsonObject{{"s", true}}}}) << true << "";
    QTest::newRow("switched off") << QJsonValue(QJsonObject{
                                         {"data", QJsonObject{{"s", 0}, {"off", 1}, {"msg", "Bạch Thủ đang bảo trì"}}}})
                                  << false << "Bạch Thủ đang bảo trì";
    QTest::newRow("refused") << QJsonValue(QJsonObject{{"data", QJsonObject{{"s", false}}}}) << true
                             << LobbyLink::DICE_ERROR_TEXT;
    QTest::newRow("no data") << QJsonValue(QJsonObject{}) << true << LobbyLink::DICE_ERROR_TEXT;
}

void TestRooms::dice()
{
    QFETCH(QJsonValue, reply);
    QFETCH(bool, iconStays);
    QFETCH(QString, error);
    // Set before open(), since the icon is expected as soon as the screen is there.
    Config::REMOTE_CONFIG = {{"minigames", QJsonObject{{"white_hand", QJsonObject{{"show", true}}}}}};
    Rooms *rooms = open();
    QVERIFY(rooms->diceIcon());
    clickItem(m_stage->stage.get(), rooms->diceIcon());
    QCOMPARE(m_sends->last("white hand").body, (QJsonObject{{"type", 2}, {"args", QJsonObject()}}));
    // Unlike a table join, the dice request puts up no wait dialog.
    QVERIFY(!V::isLoadingDialogShowing);
    m_sends->last("white hand").reply(reply);
    QCOMPARE(rooms->diceIcon() != nullptr, iconStays);
    QCOMPARE(topDialog() ? topDialog()->message() : QString(), error);
}

// With three event icons and the dice the header's right row would reach
// over the play-now picture: its event icons give up width, and take it
// back when events end.
void TestRooms::headerRowsApart_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("960x540") << QSize(960, 540);
    QTest::newRow("1280x720") << QSize(1280, 720);
}

void TestRooms::headerRowsApart()
{
    QFETCH(QSize, size);
    // Qt Test has already run init() at 600 by 360. The fixture is torn down and built again,
    // because the size is read only while it is being set up.
    cleanup();
    m_w = size.width();
    m_h = size.height();
    init();
    // Has to follow init(), which empties the configuration, and come before open().
    Config::REMOTE_CONFIG.insert("minigames", QJsonObject{{"white_hand", QJsonObject{{"show", true}}}});
    runThreeEvents();
    Rooms *rooms = open();
    QVERIFY(rooms->diceIcon());
    const QList<DisplayObject *> icons = GameEvent::iconsOf(rooms->gameEventListControl);
    QCOMPARE(icons.size(), 3);
    const qreal r = CData::ratio;
    // The full icon size in whole pixels, the measure for the shrunken icons below.
    const qreal full = std::floor(GameEvent::ICON_SIZE * r);
    const QRectF playNow = rooms->playNowImage()->mapRectToScene(rooms->playNowImage()->boundingRect());
    const QRectF row = rooms->gameEventListControl->mapRectToScene(rooms->gameEventListControl->boundingRect());
    // Both rectangles are in scene coordinates, as the two items have different parents. The row
    // may touch the picture but not overlap it.
    QVERIFY2(row.left() >= playNow.right(),
             qPrintable(QString("row from %1, play now to %2").arg(row.left()).arg(playNow.right())));
    QCOMPARE(row.right(), qreal(m_w));
    for (DisplayObject *icon : icons) {
        // Icons may shrink to half their size at most and must be smaller than full here. They
        // stay square, and the picture inside shrinks with its icon.
        QVERIFY(icon->width() >= std::floor(full / 2) && icon->width() < full);
        QCOMPARE(icon->height(), icon->width());
        QCOMPARE(findDisplay<Picture>(icon)->width(), icon->width());
    }
    saveShot(m_stage->stage.get(), QString("lobby-rooms-three-events-%1x%2").arg(m_w).arg(m_h));
    // One event left: its icon at full size again.
    for (const char *code : {"nap_the_x2", "ban6"})
        CData::gameEvent->removeEvent(QJsonObject{{"code", code}}, rooms->gameEventListControl);
    const QList<DisplayObject *> left = GameEvent::iconsOf(rooms->gameEventListControl);
    QCOMPARE(left.size(), 1);
    QCOMPARE(left.first()->width(), full);
    // The event object is static and still holds the last event, so a fresh one takes its place
    // for the tests that follow.
    delete CData::gameEvent;
    CData::gameEvent = new GameEvent;
    Assets::setFetcher({});
    cleanup();
    m_w = 600;
    m_h = 360;
    // Leaves a fixture of the usual size behind, so the cleanup() that Qt Test runs next finds
    // what it expects.
    init();
}

// Saves pictures at two sizes for viewing and compares nothing. Each pass builds its own fixture,
// because init() is where a new size takes effect.
void TestRooms::look()
{
    for (const QSize size : {QSize(600, 360), QSize(1280, 720)}) {
        cleanup();
        m_w = size.width();
        m_h = size.height();
        init();
        CData::friendLogic = nullptr;
        QJsonArray tables = tableRecords("z", 9);
        // Locked, full and playing tables among the nine.
        tables[5] = QJsonObject{{"id", "zt5"}, {"n", "Bàn 6"}, {"pc", 2}, {"cc", 50000}, {"ls", 1},
                                {"tgud", 0},   {"utron", 0},   {"ps", 0}, {"s", 0},      {"pv", 0}};
        tables[8] = QJsonObject{{"id", "zt8"}, {"n", "Bàn 9"}, {"pc", 4}, {"cc", 100000}, {"ls", 0},
                                {"tgud", 1},   {"utron", 1},   {"ps", 0}, {"s", 5},       {"pv", 120000}};
        // "r1" is one of the screen's own rooms, so open() fills the grid with these tables and
        // marks the room.
        CData::tables = QJsonObject{{"id", "r1"}, {"data", tables}};
        // Two running events with badges in the header.
        runTwoEvents();
        Rooms *rooms = open();
        // Gives the picture one selected table. Its delayed request is let out only in the small
        // pass.
        rooms->tableItem_clickHandler(rooms->tableList[4]);
        saveShot(m_stage->stage.get(), QString("lobby-rooms-%1x%2").arg(m_w).arg(m_h));
        if (m_w == 600) {
            Clock::advance(Rooms::REQUEST_DELAY_MS);
            m_sends->last("join table").reply(QJsonObject{{"s", 0}});
            auto *prompt = qobject_cast<TablePasswordPrompt *>(CPopUp::topPopUp());
            prompt->passwordInput()->setText("12");
            // The error line is switched on directly, so the picture shows it without a wrong
            // password being sent first.
            prompt->errorLabel()->setVisible(true);
            QApplication::processEvents();
            saveShot(m_stage->stage.get(), "lobby-table-password");
        }
    }
    delete CData::gameEvent;
    CData::gameEvent = new GameEvent;
    // Back to the usual size for the next init(); the fixture in use keeps the size it was built
    // with.
    m_w = 600;
    m_h = 360;
}

QTEST_MAIN(TestRooms)
#include "tst_rooms.moc"
