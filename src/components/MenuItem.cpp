/*
 * Adds a picture to the left of the caption of a MenuRow and sizes both from the screen height at
 * initialisation.
 */
#include "components/MenuItem.h"

#include "Assets.h"
#include "CData.h"
#include "views/stage/Label.h"
#include "views/stage/Picture.h"

MenuItem::MenuItem() : MenuRow(false)
{
    imageDisplay = new Picture;
    imageDisplay->setSmooth(true);
    imageDisplay->setVerticalCenter(0);
    addChild(imageDisplay);
}

MenuItem *MenuItem::withIcon(const QString &iconName, const QString &title)
{
    auto *m = new MenuItem;
    m->setIcon(Assets::getTexture(iconName));
    m->setTitle(title);
    m->setUseSeperator(true);
    return m;
}

void MenuItem::initialize()
{
    const qreal h = CData::screenHeight * 0.094;
    setHeight(h);
    imageDisplay->setSize(0.7 * h, 0.7 * h);
    imageDisplay->setLeft(0.2 * h);
    // Reads the picture's width, so setSize must come first. With h = 100 the picture covers 20 to
    // 90 and the caption starts at 110.
    labelDisplay->setLeft(imageDisplay->width() + 0.4 * h);
    labelDisplay->setFontSize(0.5 * h);
}

void MenuItem::setIcon(const QPixmap &icon)
{
    imageDisplay->setSource(icon);
}

QPixmap MenuItem::icon() const
{
    return imageDisplay->source();
}
