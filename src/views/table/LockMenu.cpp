#include "views/table/LockMenu.h"

#include "CData.h"
#include "views/stage/Box.h"
#include "views/stage/VGroup.h"

LockMenu::LockMenu(DisplayObject *parent) : OverlayMenu(parent)
{
    const qreal r = CData::ratio;
    addBackdrop(0x391301, 0.3);
    DisplayObject *box = addPanel(150, 70, 500);
    box->setHitWholeBox(true);
    box->addChild(newRect(0xD5D8DE, 0x391301, 2, 0, 0, 0, 0, 0, 0));
    auto *list = new VGroup;
    list->setGap(0);
    list->setPadding(4 * r);
    list->setHorizontalAlign(QStringLiteral("justify"));
    list->setLeft(0);
    list->setRight(0);
    box->addChild(list);
    m_block = std::make_unique<LockBlock>(LockBlock::Place::LockMenu, this, list, [this] { closeThis(); });
    box->setHeight(list->height());
    connect(list, &DisplayObject::resized, box, [box, list] { box->setHeight(list->height()); });
}

LockMenu::~LockMenu() = default;
