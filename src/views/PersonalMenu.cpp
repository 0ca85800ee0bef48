#include "views/PersonalMenu.h"

PersonalMenu::PersonalMenu()
{
    addBackdrop(0x391301, 0.3);
    addPanel(90, 30, 360);
}
