#pragma once

#include "views/base/OverlayMenu.h"

// The player's own overlay menu; its opener sets parentElement.
class PersonalMenu : public OverlayMenu
{
    Q_OBJECT
public:
    PersonalMenu();
};
