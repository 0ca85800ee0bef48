#pragma once

#include "views/base/OverlayMenu.h"

// The table's online-friends overlay; a click on its background closes it.
class FriendInstantMenu : public OverlayMenu
{
    Q_OBJECT
public:
    FriendInstantMenu();
};
