#pragma once

#include "views/base/OverlayMenu.h"

// The table's overlay menu: a dimmed layer that closes it and a panel at the
// top right with the sound, vibration and card-transfer switches.
class TableMenu : public OverlayMenu
{
    Q_OBJECT
public:
    explicit TableMenu(DisplayObject *parent);

    // Each inverts its switch of CData and stores it.
    void settingSound_clickHandler();
    void settingVibrate_clickHandler();
    void autoMoveCard_clickHandler();
};
