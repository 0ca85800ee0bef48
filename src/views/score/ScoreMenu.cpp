#include "views/score/ScoreMenu.h"

ScoreMenu::ScoreMenu(DisplayObject *parent) : OverlayMenu(parent)
{
    addBackdrop(0x391301, 0.3);
}
