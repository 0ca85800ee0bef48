/*
 * Turns the public fields into a box and a caption in initialize(), scaling the base values by the
 * screen ratio. The fields are read only there, so later changes to them do not show.
 */
#include "components/ColoredButton.h"

#include "CData.h"
#include "components/BaseUnits.h"
#include "views/stage/Box.h"
#include "views/stage/Label.h"

ColoredButton::ColoredButton()
{
    setButtonMode(true);
    setPressFade(true);
    setHitWholeBox(true);
}

void ColoredButton::initialize()
{
    const qreal r = CData::ratio;
    m_box = new Box;
    m_box->fillParent();
    m_box->setFillColor(bgColor);
    m_box->setFillAlpha(bgAlpha);
    if (baseCornerRadius && *baseCornerRadius != 0)
        m_box->setRadius(*baseCornerRadius * r, *baseCornerRadius * r);
    addChild(m_box);
    m_caption = new Label(text);
    m_caption->setFontSize(baseFontSize * r);
    m_caption->setColor(color);
    m_caption->setMaxDisplayedLines(1);
    m_caption->setTextAlign(QStringLiteral("center"));
    m_caption->setHorizontalCenter(0);
    m_caption->setVerticalCenter(0);
    addChild(m_caption);
    setMouseChildren(false);
    // Only a width or height that was set is scaled: 200 at ratio 1.5 becomes 300.
    if (autoSize)
        BaseUnits::scaleLayoutSize(this, r);
}

// Works before initialize() too, since it touches the group and not its children.
void ColoredButton::setEnabled(bool enabled)
{
    m_enabled = enabled;
    setMouseEnabled(enabled);
    setOpacity(enabled ? 1.0 : 0.5);
}
