/*
 * Applies the screen ratio at initialisation; without a baseFontSize the current font size counts
 * as the base value.
 */
#include "components/MobileAutoSizeLabel.h"

#include "CData.h"
#include "components/BaseUnits.h"

MobileAutoSizeLabel::MobileAutoSizeLabel(const QString &text) : Label(text) {}

void MobileAutoSizeLabel::initialize()
{
    const qreal r = CData::ratio;
    setFontSize(baseFontSize.value_or(fontSize()) * r);
    BaseUnits::scaleInsets(this, r, baseLeft, baseRight, baseTop, baseBottom);
    if (BaseUnits::isSet(baseHeight)) {
        setHeight(*baseHeight * r);
        // A fixed height also centres the text vertically within it.
        setVerticalAlign(QStringLiteral("middle"));
    }
    if (BaseUnits::isSet(baseWidth))
        setWidth(*baseWidth * r);
}
