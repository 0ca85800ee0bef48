/*
 * Runs the rooms screen: a header, a scrolling list of room tiles on the right and a fixed grid of
 * table slots that is refilled, not rebuilt, for each table list. Taps on tiles only send requests
 * after a short delay; the screen changes when the answers have been stored in CData and methods
 * such as setRoomSelected and reloadTables are called. CData::roomsViewState names the screen that
 * is showing, and the static render methods reach it through showing(). Leaving and cleanup both
 * withdraw that registration, but cleanup and the destructor leave another screen's registration
 * alone.
 */
#include "views/rooms/Rooms.h"

#include "Assets.h"
#include "CData.h"
#include "CPopUp.h"
#include "Config.h"
#include "V.h"
#include "events/GameEvent.h"
#include "social/Friends.h"
#include "socket/ServerLink.h"
#include "support/Clock.h"
#include "support/JsonTruth.h"
#include "topup/TopupTabbedView.h"
#include "views/Dialog.h"
#include "views/base/BadgedIcon.h"
#include "views/base/core/ViewNavigator.h"
#include "views/menu/TablePasswordPrompt.h"
#include "views/regions/LobbyLink.h"
#include "views/regions/Regions.h"
#include "views/rooms/RoomItem.h"
#include "views/rooms/TableItem.h"
#include "views/rooms/TableJoin.h"
#include "views/stage/HGroup.h"
#include "views/stage/Label.h"
#include "views/stage/Picture.h"
#include "views/stage/Scroller.h"
#include "views/stage/StageEvent.h"
#include "views/table/AutoLeftTable.h"
#include "views/user/UserShortInformation.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QPointer>
#include <algorithm>
#include <cmath>

namespace {
constexpr qreal kHeader = 60;
// Two columns of 160 with a gap of 10 before, between and after them: 10 + 160 + 10 + 160 + 10 =
// 350.
constexpr qreal kListWidth = 350;
constexpr qreal kRoomW = 160;
constexpr qreal kRoomH = 50;
constexpr qreal kRoomGap = 10;
// Between the two header rows at the least.
constexpr qreal kHeaderGap = 4;

// The room id of the held table list, or an undefined value.
QJsonValue heldTablesRoom()
{
    return CData::tables.toObject().value(QStringLiteral("id"));
}
} // namespace

// Null unless the state is marked as showing and its control is a live Rooms, so callers must
// check the result.
Rooms *Rooms::showing()
{
    if (!CData::roomsViewState.isShowing)
        return nullptr;
    return qobject_cast<Rooms *>(CData::roomsViewState.control.data());
}

QPointF Rooms::slotPosition(int slot, QSizeF area, QSizeF tile)
{
    // Slots fill row by row, and the outer tiles touch the edges of the area. Slot 5 is column 2,
    // row 1: in an area of 600 by 400 a tile of 100 by 80 lands at x = 500, y = 160.
    const int col = slot % 3;
    const int row = slot / 3;
    auto along = [](int i, qreal span, qreal size) { return i == 0 ? 0 : i == 1 ? (span - size) / 2 : span - size; };
    return {along(col, area.width(), tile.width()), along(row, area.height(), tile.height())};
}

Rooms::Rooms(const QJsonObject &data) : BaseView(data)
{
    const qreal r = CData::ratio;
    const qreal W = CData::screenWidth;
    const qreal H = CData::screenHeight;

    m_background = newBitmapImage(Regions::RegionBG());
    m_background->setSize(W, H);
    m_background->setMouseEnabled(false);
    addChild(m_background);

    renderHeader();

    m_roomScroller = new Scroller;
    m_roomScroller->setPos(W - kListWidth * r, kHeader * r);
    m_roomScroller->setSize(kListWidth * r, H - kHeader * r);
    m_roomColumn = new Group;
    m_roomColumn->setWidth(kListWidth * r);
    m_roomScroller->setContent(m_roomColumn);
    addChild(m_roomScroller);
    buildRoomTiles(data.value(QStringLiteral("rooms")).toArray());

    m_grid = new Group;
    m_grid->setPos(0, kHeader * r);
    // Leaves 10 units free between the grid and the 350 wide room list.
    m_grid->setSize(W - 360 * r, H - kHeader * r);
    for (int i = 0; i < SLOTS; ++i) {
        auto *tile = new TableItem;
        tile->setPos(slotPosition(i, m_grid->size(), tile->size()));
        tile->setButtonMode(true);
        tile->onClick([this, tile] { tableItem_clickHandler(tile); }, this);
        m_grid->addChild(tile);
        tableList.append(tile);
    }
    addChild(m_grid);

    addEventListener(QStringLiteral("cleanup"), [this](StageEvent &) { cleanupHandler(); }, this);
    // Registering comes last, when the header, list and grid exist, because from here on showing()
    // hands this screen to the static render methods.
    CData::roomsViewState.control = this;
    CData::roomsViewState.isShowing = true;
    CData::playNowClicked = false;
}

Rooms::~Rooms()
{
    // A newer rooms screen may have registered by now, and its state must not be wiped.
    if (CData::roomsViewState.control == this)
        clearStateOnExit();
}

void Rooms::renderHeader()
{
    const qreal r = CData::ratio;

    auto *left = new HGroup;
    left->setGap(8 * r);
    left->setPos(0, 0);
    left->setHeight(kHeader * r);
    userShortInformation = new UserShortInformation;
    userShortInformation->onClick([this] { showPersonalMenu_clickHandler(); }, this);
    left->addChild(userShortInformation);
    m_topup = newIconButton(QStringLiteral("icon_topup_coin"), 50, 50);
    m_topup->onClick([] { CPopUp::addAndShowPopUp(new TopupTabbedView); }, this);
    left->addChild(m_topup);
    m_playNow = newImage(Assets::getTexture(QStringLiteral("icon_choi_ngay")), 170, 50);
    m_playNow->setButtonMode(true);
    m_playNow->setPressFade(true);
    m_playNow->onClick([this] { playNow_clickHandler(); }, this);
    left->addChild(m_playNow);
    addChild(left);
    m_leftHeader = left;

    gameEventListControl = new HGroup;
    gameEventListControl->setGap(0);
    gameEventListControl->setRight(0);
    gameEventListControl->setTop(0);
    gameEventListControl->setHeight(kHeader * r);
    const QJsonObject minigames = Config::REMOTE_CONFIG.value(QStringLiteral("minigames")).toObject();
    // The dice icon depends on the remote configuration; without it m_dice stays null, which
    // cleanup and showMiniWhiteHand allow for.
    if (JsonTruth::isTruthy(minigames.value(QStringLiteral("white_hand")).toObject().value(QStringLiteral("show")))) {
        m_dice = newIconButton(QStringLiteral("bachthu_icon"), 60, 60);
        m_dice->onClick([this] { showMiniWhiteHand(); }, this);
        gameEventListControl->addChild(m_dice);
    }
    const QJsonObject region = data.value(QStringLiteral("region")).toObject();
    m_regionName = newLabel2(region.value(QStringLiteral("n")).toString(), 0, 24, QStringLiteral("bold"), 0xFFFFFF,
                             QStringLiteral("middle"), QStringLiteral("right"));
    m_regionName->setFontFamily(QStringLiteral("Morvane"));
    m_regionName->setMaxDisplayedLines(2);
    m_regionName->setMaxWidth(180 * r);
    m_regionName->setPaddingRight(6 * r);
    gameEventListControl->addChild(m_regionName);

    // Without friend logic the count reads "0", which also turns the badge's flag off.
    const QString online = CData::friendLogic ? CData::friendLogic->onlineCountText() : QStringLiteral("0");
    friendBadge = new BadgedIcon(Assets::getTexture(QStringLiteral("icon_friend_no_circle")), 50, 50,
                                 online != QLatin1String("0"), online, 20, 20, QStringLiteral("bottom"), 14);
    friendBadge->setButtonMode(true);
    friendBadge->onClick([this] { showFriendOnlineMenu_clickHandler(); }, this);
    gameEventListControl->addChild(friendBadge);
    m_help = newIconButton(QStringLiteral("icon_help_no_circle"), 50, 50);
    m_help->onClick([this] { showHelpMenu_clickHandler(); }, this);
    gameEventListControl->addChild(m_help);
    m_back = newIconButton(QStringLiteral("icon_back_no_circle"), 50, 50);
    m_back->onClick([this] { leftLocation(); }, this);
    gameEventListControl->addChild(m_back);
    addChild(gameEventListControl);
    // Event icons come and go with the events service's pushes.
    connect(gameEventListControl, &DisplayObject::resized, this, &Rooms::fitEventIcons);
    // The left row's width enters the sum in fitEventIcons too, so a change there needs a new fit
    // as well.
    connect(left, &DisplayObject::resized, this, &Rooms::fitEventIcons);
}

// The right row's event icons give up width, down to half their size, so
// that the row stops short of the play-now picture on the left.
void Rooms::fitEventIcons()
{
    // Resizing an icon can resize the row, whose signal leads straight back here; the flag stops
    // that recursion.
    if (m_fittingIcons || m_cleanedUp || !gameEventListControl || !m_leftHeader)
        return;
    const QList<DisplayObject *> icons = GameEvent::iconsOf(gameEventListControl);
    if (icons.isEmpty())
        return;
    const qreal r = CData::ratio;
    const qreal full = std::floor(GameEvent::ICON_SIZE * r);
    qreal iconsWidth = 0;
    for (DisplayObject *icon : icons)
        iconsWidth += icon->width();
    // What the row needs besides the event icons, such as the region name and the friend, help and
    // back icons.
    const qreal others = gameEventListControl->width() - iconsWidth;
    const qreal room = CData::screenWidth - m_leftHeader->width() - kHeaderGap * r - others;
    // With a full side of 60, three icons and 130 units of room, each gets floor(43.3) = 43. With
    // only 60 units the share would be 20, but the lower limit keeps them at 30, even if the rows
    // then come closer than the gap. Rounding down keeps the sum within the room.
    const qreal side = std::floor(std::clamp(room / icons.size(), std::floor(full / 2), full));
    m_fittingIcons = true;
    for (DisplayObject *icon : icons)
        GameEvent::setIconSide(icon, side);
    m_fittingIcons = false;
}

void Rooms::buildRoomTiles(const QJsonArray &rooms)
{
    const qreal r = CData::ratio;
    // The old tiles go first, as updateRooms calls this again on a screen that already has a list.
    for (RoomItem *tile : std::as_const(roomsList)) {
        m_roomColumn->removeChild(tile);
        delete tile;
    }
    roomsList.clear();
    for (int i = 0; i < rooms.size(); ++i) {
        auto *tile = new RoomItem(rooms.at(i).toObject());
        // Even indexes go left and odd ones right. Tile 3 lands at x = 10 + 170 = 180 and y = 10 +
        // 60 = 70.
        tile->setPos((kRoomGap + (i % 2) * (kRoomW + kRoomGap)) * r, (kRoomGap + (i / 2) * (kRoomH + kRoomGap)) * r);
        tile->setButtonMode(true);
        tile->onClick([this, tile] { roomItem_clickHandler(tile); }, this);
        m_roomColumn->addChild(tile);
        roomsList.append(tile);
    }
    // Rounds up so that a single last tile gets its row: five rooms make three rows, 10 + 3 * 60 =
    // 190 units high.
    const int rows = int((rooms.size() + 1) / 2);
    // Room for the last row's halo under it.
    m_roomColumn->setHeight((kRoomGap + rows * (kRoomH + kRoomGap)) * r);
}

void Rooms::initialize()
{
    // Called directly for the first showing, before the listener exists. Should "viewActivate"
    // follow, the check of V::currentView makes it do nothing.
    roomsView_viewActivateHandler();
    addEventListener(QStringLiteral("backKeyPressed"), [this](StageEvent &) { backKeyPressed(); }, this);
    addEventListener(QStringLiteral("viewActivate"), [this](StageEvent &) { roomsView_viewActivateHandler(); }, this);
}

void Rooms::roomsView_viewActivateHandler()
{
    // The work is done once per arrival: it runs again only after V::currentView has been set to
    // another name.
    if (V::currentView == QLatin1String("RoomsView"))
        return;
    V::currentView = QStringLiteral("RoomsView");
    // The held table list shows only when it belongs to one of these rooms:
    // a list of another location's room is not this screen's.
    const QJsonValue room = heldTablesRoom();
    bool ours = false;
    for (RoomItem *tile : std::as_const(roomsList))
        ours = ours || tile->record().value(QStringLiteral("id")) == room;
    // When the list is not ours the tables stay untouched and the remembered room in
    // CData::handShakeData is not overwritten.
    if (ours) {
        setRoomSelected(room);
        reloadTables();
    }
    if (CData::gameEvent)
        CData::gameEvent->renderList(gameEventListControl, QStringLiteral("room"));
}

void Rooms::tableItem_clickHandler(TableItem *tile)
{
    // A slot without a table has nothing to join.
    if (!tile || tile->_id.isNull() || m_leaving)
        return;
    for (TableItem *t : std::as_const(tableList))
        t->setSelected(false);
    tile->setSelected(true);
    // Copied now, because the tile may hold another table, or be gone, when the delay ends.
    const QString id = tile->_id;
    QPointer<Rooms> self(this);
    // The delayed call is tied to the application and not to this screen, so the request goes out
    // even if the screen has closed; self matters only for the password prompt.
    Clock::callLater(QCoreApplication::instance(), REQUEST_DELAY_MS, [self, id] {
        CData::playNowClicked = false;
        V::showLoadingDialog();
        LobbyLink::watchWaitDialog();
        AutoLeftTable::applyAction(true);
        ServerLink::send(QStringLiteral("join table"), QJsonObject{{QStringLiteral("id"), id}},
                         [self, id](const QJsonValue &body) {
                             TableJoin::answered(body, [self, id] {
                                 // The prompt belongs to the rooms screen that asked.
                                 if (!self || !CData::roomsViewState.isShowing || CData::roomsViewState.control != self)
                                     return;
                                 auto *prompt = new TablePasswordPrompt;
                                 prompt->tableId = id;
                                 CPopUp::addAndShowPopUp(prompt);
                             });
                         });
    });
}

void Rooms::roomItem_clickHandler(RoomItem *tile)
{
    // The chosen room is not requested again, and nothing is requested once the screen is leaving.
    if (!tile || tile->isSelected() || m_leaving)
        return;
    // Hides the old room's tables at once, so none can be tapped while the new list is on its way;
    // reloadTables shows the slots it fills. The room tile itself is not marked here: that is left
    // to setRoomSelected.
    for (TableItem *t : std::as_const(tableList)) {
        t->setVisible(false);
        t->setSelected(false);
    }
    const QString id = tile->roomId();
    Clock::callLater(QCoreApplication::instance(), REQUEST_DELAY_MS, [id] {
        ServerLink::send(QStringLiteral("join room web"), QJsonObject{{QStringLiteral("id"), id}});
    });
}

void Rooms::playNow_clickHandler()
{
    // The region comes from the data this screen was opened with; its "r_id" is sent under the key
    // "id".
    const QJsonValue regionId = data.value(QStringLiteral("region")).toObject().value(QStringLiteral("r_id"));
    LobbyLink::playNow(QJsonObject{{QStringLiteral("id"), regionId}});
}

void Rooms::leftLocation()
{
    if (m_leaving)
        return;
    // Set before anything else and not reset in this class: a second back press does nothing, and
    // room and table tiles stop reacting while the view changes.
    m_leaving = true;
    // Forgets the room stored by setRoomSelected, so the handshake data no longer names a room the
    // player has left.
    CData::handShakeData = QJsonObject();
    // Withdrawn before the navigator acts, so that showing() no longer offers this screen during
    // the change.
    clearStateOnExit();
    ViewNavigator *navigator = V::navigator();
    // Back to the lobby below when there is one on the stack, else a new one.
    if (CData::regionsViewState.hasBeenShown && navigator && navigator->length() > 1)
        navigator->popView();
    else if (navigator)
        navigator->replaceView(viewClass<Regions>(), QJsonObject(), QStringLiteral("right"));
    // Sent even without a navigator. The id comes from CData and not from a member, so this line
    // does not depend on the screen after the view change.
    ServerLink::send(QStringLiteral("left location"),
                     QJsonObject{{QStringLiteral("id"), CData::rooms.toObject().value(QStringLiteral("id"))}});
}

void Rooms::backKeyPressed()
{
    leftLocation();
}

void Rooms::showMiniWhiteHand()
{
    QPointer<Rooms> self(this);
    LobbyLink::openWhiteHand([self] {
        // The screen may have closed, or the icon may already be gone, when this is called.
        if (!self || !self->m_dice)
            return;
        self->gameEventListControl->removeChild(self->m_dice);
        self->m_dice->clearSource();
        // Deletion waits for the event loop, so code still running for the icon does not lose it;
        // the pointer is cleared at once so that cleanup skips it.
        self->m_dice->deleteLater();
        self->m_dice = nullptr;
    });
}

// Updates the tile whose record has the same id; an id that is not in the list is ignored.
void Rooms::updateRoom(const QJsonObject &info)
{
    const QJsonValue id = info.value(QStringLiteral("id"));
    for (RoomItem *tile : std::as_const(roomsList)) {
        if (tile->record().value(QStringLiteral("id")) != id)
            continue;
        const QJsonValue cpValue = info.value(QStringLiteral("cp"));
        // The number of players may arrive as a number or as text; text that is not a number
        // counts as 0.
        const double cp = cpValue.isString() ? cpValue.toString().toDouble() : cpValue.toDouble();
        // With 36 places, 12 players give 33.3. Values outside 0 to 100 are cut to that range, so
        // 40 players give 100 while the text still reads "40/36", and a value that is not finite
        // counts as 0.
        const double count = std::isfinite(cp) ? std::min(100.0, std::max(0.0, cp) * 100 / ROOM_CAPACITY) : 0;
        const QString text = (cpValue.isString() ? cpValue.toString() : QString::number(cp)) + QStringLiteral("/36");
        tile->updateStatus(count, text);
        return;
    }
}

void Rooms::updateRooms()
{
    // Takes the rooms from the lobby's state, not from the data this screen was opened with. The
    // new tiles start unselected, so the choice has to be set again through setRoomSelected.
    buildRoomTiles(CData::regionsViewState.data.value(QStringLiteral("rooms")).toArray());
}

void Rooms::setRoomSelected(const QJsonValue &roomId)
{
    // Remembers the room for the handshake as well as marking its tile; an id that matches no tile
    // leaves them all unmarked.
    CData::handShakeData = QJsonObject{{QStringLiteral("room_id"), roomId}};
    for (RoomItem *tile : std::as_const(roomsList))
        tile->setSelected(tile->record().value(QStringLiteral("id")) == roomId);
}

void Rooms::reloadTables()
{
    const QJsonArray records = CData::tables.toObject().value(QStringLiteral("data")).toArray();
    // Records beyond the number of slots are dropped. Slots beyond the records are left as they
    // are; a tap on another room has already hidden them.
    const int n = std::min<int>(SLOTS, int(records.size()));
    for (int i = 0; i < n; ++i) {
        const QJsonObject record = records.at(i).toObject();
        const QJsonValue id = record.value(QStringLiteral("id"));
        TableItem *tile = tableList.at(i);
        // Goes through an integer because a plain double would turn into exponent form: 1234567
        // would become "1.23457e+06".
        tile->_id = id.isDouble() ? QString::number(qint64(id.toDouble())) : id.toString();
        // tableItem_clickHandler tests isNull, which an empty text can pass, so an empty id is
        // turned into a null string to mark the slot as having no table.
        if (tile->_id.isEmpty())
            tile->_id = QString();
        tile->change(record);
        tile->setVisible(true);
    }
}

void Rooms::clearStateOnExit()
{
    // This is shared state, so callers other than leftLocation first check that it is not another
    // screen's.
    CData::roomsViewState.control = nullptr;
    CData::roomsViewState.isShowing = false;
}

void Rooms::cleanupHandler()
{
    if (m_cleanedUp)
        return;
    // Set before the children go, so that resize signals sent during the teardown find
    // fitEventIcons switched off.
    m_cleanedUp = true;
    removeEventListeners(QStringLiteral("cleanup"));
    removeEventListeners(QStringLiteral("backKeyPressed"));
    removeEventListeners(QStringLiteral("viewActivate"));
    // These calls and the release of the pictures need live children, so they must come before
    // deleteChildren.
    userShortInformation->cleanup();
    friendBadge->dispatchEvent(QStringLiteral("cleanup"));
    for (TableItem *tile : std::as_const(tableList))
        tile->cleanup();
    for (Picture *picture : {m_background, m_topup, m_playNow, m_dice, m_help, m_back})
        if (picture)
            picture->clearSource();
    deleteChildren();
    // The lists and pointers below do not own anything and would dangle after deleteChildren; the
    // null values are also what later checks rely on.
    tableList.clear();
    roomsList.clear();
    m_background = m_topup = m_playNow = m_dice = m_help = m_back = nullptr;
    m_regionName = nullptr;
    m_roomScroller = nullptr;
    m_roomColumn = m_grid = nullptr;
    userShortInformation = nullptr;
    friendBadge = nullptr;
    gameEventListControl = nullptr;
    m_leftHeader = nullptr;
    // Also resets the showing flag when the control is already null; only a different registered
    // screen is left in place.
    if (!CData::roomsViewState.control || CData::roomsViewState.control == this)
        clearStateOnExit();
}

void Rooms::render_UserInfo()
{
    // Does nothing when no rooms screen shows or when cleanup has already dropped the strip.
    if (Rooms *screen = showing(); screen && screen->userShortInformation)
        screen->userShortInformation->showInfo();
}

void Rooms::render_GameEventList()
{
    // The events service may not exist yet, and the row is null after cleanup, so both are checked
    // before drawing.
    if (Rooms *screen = showing(); screen && screen->gameEventListControl && CData::gameEvent)
        CData::gameEvent->renderList(screen->gameEventListControl, QStringLiteral("room"));
}
