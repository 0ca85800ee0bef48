#pragma once

#include "views/base/OverlayMenu.h"

// The help overlay: a backdrop that closes it and a panel half the screen
// wide. Raises "reportError" when the player asks for the error report.
class HelpMenu : public OverlayMenu
{
    Q_OBJECT
public:
    HelpMenu();
};
