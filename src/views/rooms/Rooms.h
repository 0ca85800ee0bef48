#pragma once

#include "base/BaseView.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QPointF>
#include <QSizeF>

class BadgedIcon;
class HGroup;
class Label;
class Picture;
class RoomItem;
class Scroller;
class TableItem;
class UserShortInformation;

// The rooms of one location in a two-column list and the tables of the
// chosen room in a grid of nine. Its lasting state is CData::roomsViewState;
// the server link reaches it through that state while it shows.
class Rooms : public BaseView
{
    Q_OBJECT
public:
    static constexpr int REQUEST_DELAY_MS = 100;
    static constexpr int SLOTS = 9;
    static constexpr int ROOM_CAPACITY = 36;

    // Data {region, location, rooms} or {region, rooms}.
    explicit Rooms(const QJsonObject &data = {});
    ~Rooms() override;

    // Forgets the rooms screen; works whether one shows or not.
    static void clearStateOnExit();
    // Redraw the strip and the event icons while a rooms screen shows.
    static void render_UserInfo();
    static void render_GameEventList();

    // "rooms sort info" {id, cp}: the occupancy of one room.
    void updateRoom(const QJsonObject &info);
    // The room tiles again, from the lobby's last room list; none marked.
    void updateRooms();
    // The room becomes the remembered place and its tile the marked one.
    void setRoomSelected(const QJsonValue &roomId);
    // The first nine records of the held table list into the grid.
    void reloadTables();

    // Handlers.
    void tableItem_clickHandler(TableItem *tile);
    void roomItem_clickHandler(RoomItem *tile);
    void playNow_clickHandler();
    void leftLocation();
    void showMiniWhiteHand();
    void backKeyPressed();
    void roomsView_viewActivateHandler();

    // The place of a grid slot (0 to 8, row by row) in an area of that size.
    static QPointF slotPosition(int slot, QSizeF area, QSizeF tile);

    QList<TableItem *> tableList;
    QList<RoomItem *> roomsList;
    UserShortInformation *userShortInformation = nullptr;
    BadgedIcon *friendBadge = nullptr;
    HGroup *gameEventListControl = nullptr;

    bool isLeaving() const { return m_leaving; }
    Picture *playNowImage() const { return m_playNow; }
    Picture *backIcon() const { return m_back; }
    Picture *diceIcon() const { return m_dice; }
    Label *regionLabel() const { return m_regionName; }
    Scroller *roomScroller() const { return m_roomScroller; }

protected:
    void initialize() override;

private:
    void renderHeader();
    void fitEventIcons();
    void buildRoomTiles(const QJsonArray &rooms);
    void cleanupHandler();
    static Rooms *showing();

    Picture *m_background = nullptr;
    Picture *m_topup = nullptr;
    Picture *m_playNow = nullptr;
    Picture *m_dice = nullptr;
    Picture *m_help = nullptr;
    Picture *m_back = nullptr;
    Label *m_regionName = nullptr;
    HGroup *m_leftHeader = nullptr;
    bool m_fittingIcons = false;
    Scroller *m_roomScroller = nullptr;
    Group *m_roomColumn = nullptr;
    Group *m_grid = nullptr;
    bool m_leaving = false;
    bool m_cleanedUp = false;
};
