/*
 * Fills the host's overlay with one panel whose item list is a LockBlock for the LockMenu place,
 * with closeThis as its close step.
 */
#include "views/table/LockMenu.h"

#include "CData.h"
#include "views/stage/Box.h"
#include "views/stage/VGroup.h"

LockMenu::LockMenu(DisplayObject *parent) : OverlayMenu(parent)
{
    addBackdrop(0x391301, 0.3);
    DisplayObject *box = addPanel(150, 70, 500);
    box->setHitWholeBox(true);
    addItemList(box, [this](VGroup *list) {
        m_block = std::make_unique<LockBlock>(LockBlock::Place::LockMenu, this, list, [this] { closeThis(); });
    });
}

LockMenu::~LockMenu() = default;
