#include "components/TextMenuItem.h"

#include "CData.h"
#include "views/base/BasicGroup.h"
#include "views/stage/Box.h"
#include "views/stage/Label.h"

TextMenuItem::TextMenuItem()
{
    setPercentWidth(100);
    setHitWholeBox(true);
    setButtonMode(true);
    labelDisplay = new Label;
    labelDisplay->setVerticalCenter(0);
    labelDisplay->setColor(0x231F20);
    labelDisplay->setMaxDisplayedLines(1);
    addChild(labelDisplay);
    m_lineDark = BasicGroup::newHairline(0x000000, 1);
    m_lineLight = BasicGroup::newHairline(0xFFFFFF, 0);
    addChild(m_lineDark);
    addChild(m_lineLight);
    setMouseChildren(false);
}

void TextMenuItem::initialize()
{
    const qreal r = CData::ratio;
    setHeight(26 * r);
    labelDisplay->setLeft(26 * r);
    labelDisplay->setFontSize(0.7 * height());
}

void TextMenuItem::setTitle(const QString &title)
{
    labelDisplay->setText(title);
}

QString TextMenuItem::title() const
{
    return labelDisplay->text();
}

void TextMenuItem::setUseSeperator(bool v)
{
    m_useSeperator = v;
    m_lineDark->setVisible(v);
    m_lineLight->setVisible(v);
}
