/*
 * Builds the lock section of a menu and sends the requests its rows stand for. The constructor
 * adds a state line, then for a guest the password of a locked table, or for the host the rows
 * that lock or unlock. A click closes the menu, shows the waiting dialog and sends the request;
 * nothing here changes the lock state itself. The handlers read the table's data at the click, not
 * when the rows were built.
 */
#include "views/table/LockBlock.h"

#include "Assets.h"
#include "CData.h"
#include "V.h"
#include "components/MenuItem.h"
#include "socket/EventBodies.h"
#include "socket/ServerLink.h"
#include "socket/SocketLogic.h"
#include "views/base/BasicGroup.h"
#include "views/regions/LobbyLink.h"
#include "views/stage/Label.h"
#include "views/table/HouseRules.h"
#include "views/table/LockPassword.h"

namespace {
constexpr quint32 BLUE = 0x0000FF;

MenuItem *item(const QString &icon, const QString &title)
{
    auto *row = new MenuItem;
    row->setIcon(Assets::getTexture(icon));
    row->setTitle(title);
    row->setUseSeperator(true);
    return row;
}

QJsonValue tableId()
{
    // Passed on as the JSON value it came as, so a number stays a number and a text stays a text.
    return CData::objTableInfo.value(QLatin1String("id"));
}

// Only the lock state push answers; a refusal would leave the dialog up.
void waitForPush()
{
    V::showLoadingDialog();
    LobbyLink::watchWaitDialog();
}
} // namespace

LockBlock::LockBlock(Place place, BasicGroup *factory, DisplayObject *list, std::function<void()> close)
{
    const bool inTableMenu = place == Place::TableMenu;
    const bool locked = LockPassword::isLocked();
    const QString state = locked ? QStringLiteral("Chiếu đang khóa") : QStringLiteral("Chiếu không khóa");
    header = factory->newLabel2((inTableMenu ? QStringLiteral("  ") : QStringLiteral("    ")) + state, 40,
                                inTableMenu ? 20 : 24, QStringLiteral("bold"), BLUE);
    list->addChild(header);
    // Guests get no rows to click, so lockItem and lockPotItem are not assigned for them. The
    // password line appears only while the table is locked.
    if (!HouseRules::isHost()) {
        if (locked) {
            passwordLine = factory->newLabel2(QStringLiteral("        Mật khẩu vào chiếu: ") + LockPassword::current(),
                                              40, 20, QStringLiteral("normal"), 0x000000);
            list->addChild(passwordLine);
        }
        return;
    }
    // Renewed before the rows are made, because the titles of both locking rows show it.
    const QString password = LockPassword::renew();
    lockItem = locked ? item(QStringLiteral("icon_lock_open"), QStringLiteral("Mở khóa chiếu"))
                      : item(QStringLiteral("icon_lock"), QStringLiteral("Khóa chiếu với mật khẩu: ") + password);
    // The lambda holds its own copy of `close` and does not capture the block, so the handler can
    // still run after closing the menu.
    lockItem->onClick(
        [close] {
            close();
            lock_clickHandler();
        },
        list);
    list->addChild(lockItem);
    // The pot row needs an unlocked table, a `ps` of 0 and a pot above 0; with a missing `ps` or
    // an empty pot the host sees the table row alone.
    if (!locked && HouseRules::code(HouseRules::current(), "ps") == 0 && HouseRules::matchPot() > 0) {
        lockPotItem = item(QStringLiteral("icon_lock"), QStringLiteral("Khóa GÀ với mật khẩu: ") + password);
        lockPotItem->onClick(
            [close] {
                close();
                lockPot_clickHandler();
            },
            list);
        list->addChild(lockPotItem);
    }
}

void LockBlock::lock_clickHandler()
{
    waitForPush();
    // Asked again here, since the state may have changed while the menu was open; the request
    // follows the state now, not the row's title.
    if (LockPassword::isLocked())
        ServerLink::send(EventBodies::unlockTable(tableId(), SocketLogic::tableLox()));
    else
        ServerLink::send(EventBodies::lockTable(tableId(), HouseRules::current().value(QLatin1String("lp")),
                                                SocketLogic::tableLox()));
}

void LockBlock::lockPot_clickHandler()
{
    // Tested before the waiting dialog goes up, because no request is sent in this case and so no
    // answer would come to close it.
    if (LockPassword::isLocked())
        return;
    waitForPush();
    ServerLink::send(
        EventBodies::lockPot(tableId(), HouseRules::current().value(QLatin1String("lp")), SocketLogic::tableLox()));
}
