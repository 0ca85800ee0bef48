#pragma once

#include "views/base/OverlayMenu.h"

// The score recorder's overlay menu at the table.
class ScoreMenu : public OverlayMenu
{
    Q_OBJECT
public:
    explicit ScoreMenu(DisplayObject *parent);
};
