#include "components/MenuItem.h"

#include "CData.h"
#include "views/base/BasicGroup.h"
#include "views/stage/Box.h"
#include "views/stage/Label.h"
#include "views/stage/Picture.h"

MenuItem::MenuItem()
{
    setPercentWidth(100);
    setHitWholeBox(true);
    setButtonMode(true);
    imageDisplay = new Picture;
    imageDisplay->setSmooth(true);
    imageDisplay->setVerticalCenter(0);
    addChild(imageDisplay);
    labelDisplay = new Label;
    labelDisplay->setVerticalCenter(0);
    labelDisplay->setColor(0x231F20);
    labelDisplay->setMaxDisplayedLines(1);
    addChild(labelDisplay);
    m_lineDark = BasicGroup::newHairline(0x000000, 1);
    m_lineLight = BasicGroup::newHairline(0xFFFFFF, 0);
    addChild(m_lineDark);
    addChild(m_lineLight);
    setUseSeperator(false);
    setMouseChildren(false);
}

void MenuItem::initialize()
{
    const qreal h = CData::screenHeight * 0.094;
    setHeight(h);
    imageDisplay->setSize(0.7 * h, 0.7 * h);
    imageDisplay->setLeft(0.2 * h);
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

void MenuItem::setTitle(const QString &title)
{
    labelDisplay->setText(title);
}

QString MenuItem::title() const
{
    return labelDisplay->text();
}

void MenuItem::setUseSeperator(bool v)
{
    m_useSeperator = v;
    m_lineDark->setVisible(v);
    m_lineLight->setVisible(v);
}
