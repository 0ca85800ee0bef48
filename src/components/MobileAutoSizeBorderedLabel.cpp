/*
 * Builds a box and a label over it from the public fields, which are read at initialisation;
 * setting a field later does not reach the parts already built.
 */
#include "components/MobileAutoSizeBorderedLabel.h"

#include "CData.h"
#include "components/BaseUnits.h"
#include "views/stage/Box.h"
#include "views/stage/Label.h"

void MobileAutoSizeBorderedLabel::initialize()
{
    const qreal r = CData::ratio;
    m_fontSize = baseFontSize * r;
    m_box = new Box;
    m_box->fillParent();
    m_box->setFillColor(bgColor);
    m_box->setFillAlpha(bgAlpha);
    m_box->setRadius(10, 10);
    addChild(m_box);

    label = new Label(text);
    label->setHorizontalCenter(0);
    // Any value other than middle or bottom puts the text at the top.
    if (verticalAlign == QLatin1String("middle"))
        label->setVerticalCenter(0);
    else if (verticalAlign == QLatin1String("bottom"))
        label->setBottom(5 * r);
    else
        label->setTop(5 * r);
    label->setFontSize(baseFontSize * r);
    label->setFontFamily(fontFamily);
    label->setFontWeight(fontWeight);
    label->setColor(textColor);
    label->setTextAlign(QStringLiteral("center"));
    addChild(label);

    BaseUnits::scaleLayoutSize(this, r);
    // An unset or zero base value leaves the inset the layout gave.
    if (baseBottom && *baseBottom != 0)
        setBottom(*baseBottom * r);
    if (baseRight && *baseRight != 0)
        setRight(*baseRight * r);
}
