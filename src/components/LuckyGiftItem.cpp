/*
 * Stacks a filled background, the reward's picture and an unfilled frame, in that order, so the
 * frame draws over the picture. setLit changes only the frame's width; its colour stays.
 */
#include "components/LuckyGiftItem.h"

#include "Assets.h"
#include "CData.h"
#include "views/stage/Box.h"
#include "views/stage/Picture.h"

LuckyGiftItem::LuckyGiftItem(const QString &name) : m_name(name)
{
    const qreal r = CData::ratio;
    setSize(BASE_SIZE * r, BASE_SIZE * r);
    auto *back = new Box;
    back->setFillColor(0x5A1E00);
    back->fillParent();
    back->setMouseEnabled(false);
    addChild(back);
    picture = new Picture(name.isEmpty() ? QPixmap() : Assets::getTexture(PICTURE_PREFIX + name));
    picture->setSmooth(true);
    picture->setPos(INSET * r, INSET * r);
    // Inset on both sides: 62 - 2 * 4 leaves a picture of 54 base units.
    picture->setSize((BASE_SIZE - 2 * INSET) * r, (BASE_SIZE - 2 * INSET) * r);
    picture->setMouseEnabled(false);
    addChild(picture);
    frame = new Box;
    frame->setFilled(false);
    frame->setStroke(FRAME_COLOUR, 1);
    frame->fillParent();
    frame->setMouseEnabled(false);
    addChild(frame);
}

void LuckyGiftItem::setLit(bool lit)
{
    m_lit = lit;
    // The unlit width is an unscaled 1, as in the constructor; only the lit one follows the ratio.
    frame->setStrokeWeight(lit ? 4 * CData::ratio : 1);
}

quint32 LuckyGiftItem::strokeColor() const
{
    return frame->strokeColor();
}

qreal LuckyGiftItem::strokeWeight() const
{
    return frame->strokeWeight();
}
