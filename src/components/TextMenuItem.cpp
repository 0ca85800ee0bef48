/*
 * Lays out a text-only row; the height comes first because the font size is 0.7 of it, 18.2 at
 * ratio 1.
 */
#include "components/TextMenuItem.h"

#include "CData.h"
#include "views/stage/Label.h"

TextMenuItem::TextMenuItem() : MenuRow(true) {}

void TextMenuItem::initialize()
{
    const qreal r = CData::ratio;
    setHeight(26 * r);
    labelDisplay->setLeft(26 * r);
    labelDisplay->setFontSize(0.7 * height());
}
