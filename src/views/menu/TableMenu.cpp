#include "views/menu/TableMenu.h"

#include "CData.h"
#include "base/BaseView.h"

TableMenu::TableMenu(DisplayObject *parent) : OverlayMenu(parent)
{
    addBackdrop(0x391301, 0.3);
    DisplayObject *group = addPanel(0, 50, 400);
    group->setRight(0);
}

void TableMenu::settingSound_clickHandler()
{
    CData::mute = !CData::mute;
    BaseView::savePersistenceData(QStringLiteral("sound_mute"), CData::mute);
}

void TableMenu::settingVibrate_clickHandler()
{
    CData::vibrate = !CData::vibrate;
    BaseView::savePersistenceData(QStringLiteral("vibation_off"), !CData::vibrate);
}

void TableMenu::autoMoveCard_clickHandler()
{
    CData::autoMoveCard = !CData::autoMoveCard;
    BaseView::savePersistenceData(QStringLiteral("auto_move_card_off"), !CData::autoMoveCard);
}
