/*
 * Builds the item list of the table's menu and carries out what each item does. The handlers all
 * start with closeFirst(), so a tap that comes while the menu is closing does nothing. The
 * switches live in CData, not in the menu: a handler flips the value, stores it and, when the
 * table is on screen, posts a message there. refreshSwitches() brings titles and icons in line
 * with CData, at construction and again on each show().
 */
#include "views/menu/TableMenu.h"

#include "Assets.h"
#include "CData.h"
#include "CPopUp.h"
#include "V.h"
#include "base/BaseView.h"
#include "components/MenuItem.h"
#include "topup/TopupTabbedView.h"
#include "views/Dialog.h"
#include "views/KickPeople.h"
#include "views/stage/Box.h"
#include "views/stage/VGroup.h"
#include "views/table/HouseRules.h"
#include "views/table/LockBlock.h"
#include "views/table/Table.h"

namespace {
const QString APPLIES_NEXT_HAND = QStringLiteral("\nViệc thay đổi này sẽ áp dụng bắt đầu từ ván sau");

// Null unless the table view is the current one, and also when there is no table object, so
// callers test the result and skip the table's part.
Table *tableShown()
{
    return V::currentView == QLatin1String("TableView") ? V::tableView.data() : nullptr;
}

MenuItem *item(const QString &icon, const QString &title)
{
    auto *row = new MenuItem;
    row->setIcon(Assets::getTexture(icon));
    row->setTitle(title);
    row->setUseSeperator(true);
    return row;
}
} // namespace

TableMenu::TableMenu(DisplayObject *parent) : OverlayMenu(parent)
{
    const qreal r = CData::ratio;
    backdrop = addBackdrop(0x391301, 0.3);
    DisplayObject *box = addPanel(0, 50, 400);
    box->setRight(5 * r);
    box->setHitWholeBox(true);
    addItemList(box, [this](VGroup *list) {
        // The slot is a member passed by reference, so that refreshSwitches() can reach the item
        // later. The click handler copies `tap`, because it runs long after this helper's
        // parameters are gone.
        const auto add = [&](MenuItem *&slot, const QString &icon, const QString &title, void (TableMenu::*tap)()) {
            slot = item(icon, title);
            slot->onClick([this, tap] { (this->*tap)(); }, this);
            list->addChild(slot);
        };
        add(topupItem, QStringLiteral("icon_topup_coin"), QStringLiteral("Nạp bảo"), &TableMenu::topup_clickHandler);
        add(setupItem, QStringLiteral("icon_setting_table"), QStringLiteral("Cài đặt chiếu chơi"),
            &TableMenu::setupTable_clickHandler);
        // The three switches are made without a title. refreshSwitches() below supplies it, and
        // needs all three items to exist by then.
        add(autoMoveCardItem, QStringLiteral("icon_amc"), QString(), &TableMenu::autoMoveCard_clickHandler);
        add(soundItem, QStringLiteral("icon_sound_on"), QString(), &TableMenu::settingSound_clickHandler);
        add(vibrateItem, QStringLiteral("icon_vibration_on"), QString(), &TableMenu::settingVibrate_clickHandler);
        add(kickItem, QStringLiteral("icon_not_allow"), QStringLiteral("Đá người chơi"), &TableMenu::kick_clickHandler);
        // The lock block is handed closeFirst() as its way to close the menu, so it meets the same
        // guard as the items.
        m_lockBlock = std::make_unique<LockBlock>(LockBlock::Place::TableMenu, this, list, [this] { closeFirst(); });
        refreshSwitches();
    });
}

// Defined here, where LockBlock is a complete type. The header only declares that class, and the
// unique_ptr could not delete it from there.
TableMenu::~TableMenu() = default;

void TableMenu::show()
{
    refreshSwitches();
    OverlayMenu::show();
}

void TableMenu::refreshSwitches()
{
    autoMoveCardItem->setTitle(CData::autoMoveCard ? QStringLiteral("Chuyển bài khi ăn: Có")
                                                   : QStringLiteral("Chuyển bài khi ăn: Không"));
    soundItem->setTitle(CData::mute ? QStringLiteral("Âm thanh: Tắt") : QStringLiteral("Âm thanh: Bật"));
    soundItem->setIcon(
        Assets::getTexture(CData::mute ? QStringLiteral("icon_sound_mute") : QStringLiteral("icon_sound_on")));
    vibrateItem->setTitle(CData::vibrate ? QStringLiteral("Rung: Bật") : QStringLiteral("Rung: Tắt"));
    vibrateItem->setIcon(Assets::getTexture(CData::vibrate ? QStringLiteral("icon_vibration_on")
                                                           : QStringLiteral("icon_vibration_off")));
}

// On false the caller must stop. Without this guard a quick double tap would flip a switch twice
// and leave it where it began.
bool TableMenu::closeFirst()
{
    if (isClosing())
        return false;
    closeThis();
    return true;
}

void TableMenu::topup_clickHandler()
{
    if (closeFirst())
        CPopUp::addAndShowPopUp(new TopupTabbedView);
}

void TableMenu::setupTable_clickHandler()
{
    if (!closeFirst())
        return;
    if (Table *table = tableShown())
        table->buttonSetupTable_clickHandler();
}

void TableMenu::autoMoveCard_clickHandler()
{
    if (!closeFirst())
        return;
    CData::autoMoveCard = !CData::autoMoveCard;
    // The stored value has the opposite sense of the field: autoMoveCard true is saved as
    // `auto_move_card_off` false, so whatever reads it back has to invert it too.
    BaseView::savePersistenceData(QStringLiteral("auto_move_card_off"), !CData::autoMoveCard);
    if (Table *table = tableShown()) {
        table->addInstantMessage((CData::autoMoveCard ? QStringLiteral("Chuyển bài khi ăn: Có")
                                                      : QStringLiteral("Chuyển bài khi ăn: Không")) +
                                 APPLIES_NEXT_HAND);
    }
}

void TableMenu::settingSound_clickHandler()
{
    if (!closeFirst())
        return;
    CData::mute = !CData::mute;
    // Stored as it is, unlike the card and vibration switches, whose keys hold the inverted value.
    BaseView::savePersistenceData(QStringLiteral("sound_mute"), CData::mute);
    if (Table *table = tableShown())
        table->addInstantMessage(CData::mute ? QStringLiteral("Đã tắt âm thanh") : QStringLiteral("Đã bật âm thanh"));
}

void TableMenu::settingVibrate_clickHandler()
{
    if (!closeFirst())
        return;
    CData::vibrate = !CData::vibrate;
    BaseView::savePersistenceData(QStringLiteral("vibation_off"), !CData::vibrate);
    if (Table *table = tableShown())
        table->addInstantMessage(CData::vibrate ? QStringLiteral("Đã bật rung") : QStringLiteral("Đã tắt rung"));
}

void TableMenu::kick_clickHandler()
{
    // closeFirst() is evaluated first, so the menu closes even when the table is not the current
    // view and nothing more happens.
    if (!closeFirst() || V::currentView != QLatin1String("TableView"))
        return;
    if (!HouseRules::isHost()) {
        Dialog::showInfoDialog(nullptr, QStringLiteral("Quý khách phải là chủ chiếu để đá người chơi!"));
        return;
    }
    const auto &match = CData::models.match.currentMatchObj;
    // Exactly one entry in `ops` is taken to mean that there is nobody to kick. The host test
    // comes earlier, so a player who is not the host gets that message whatever the size.
    if (match->value(QLatin1String("ops")).toArray().size() == 1) {
        Dialog::showInfoDialog(nullptr, QStringLiteral("Hiện không có người chơi nào tại chiếu này để đá!"));
        return;
    }
    if (Table *table = tableShown())
        table->showTablePopUp(new KickPeople);
}
