/*
 * Builds the caption and two separator lines, and makes the row one tap target: its children take
 * no mouse events, so a tap on the text lands on the row.
 */
#include "components/MenuRow.h"

#include "views/base/BasicGroup.h"
#include "views/stage/Box.h"
#include "views/stage/Label.h"

MenuRow::MenuRow(bool useSeperator)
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
    // Shows or hides both lines, so they must exist by now.
    setUseSeperator(useSeperator);
    setMouseChildren(false);
}

void MenuRow::setTitle(const QString &title)
{
    labelDisplay->setText(title);
}

QString MenuRow::title() const
{
    return labelDisplay->text();
}

void MenuRow::setUseSeperator(bool v)
{
    m_useSeperator = v;
    m_lineDark->setVisible(v);
    m_lineLight->setVisible(v);
}
