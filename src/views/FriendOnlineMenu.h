#pragma once

#include "views/base/OverlayMenu.h"

// The lobby's friends overlay; its opener sets parentElement.
class FriendOnlineMenu : public OverlayMenu
{
    Q_OBJECT
public:
    FriendOnlineMenu();
};
