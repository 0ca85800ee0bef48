#include "views/HelpMenu.h"

#include "CData.h"

HelpMenu::HelpMenu()
{
    addBackdrop(0x391301, 0.3);
    DisplayObject *group = addPanel(0, 50, 0);
    group->setWidth(CData::screenWidth * 0.5);
}
