/*
 * Scales size, font and insets at initialisation; without a baseFontSize the font size the button
 * already has is taken as the base value.
 */
#include "components/MobileAutoSizeButton.h"

#include "CData.h"
#include "components/BaseUnits.h"

MobileAutoSizeButton::MobileAutoSizeButton(const QString &caption) : PushButton(caption) {}

void MobileAutoSizeButton::initialize()
{
    const qreal r = CData::ratio;
    BaseUnits::scaleLayoutSize(this, r);
    setFontSize(baseFontSize.value_or(fontSize()) * r);
    BaseUnits::scaleInsets(this, r, baseLeft, baseRight, baseTop, baseBottom);
}
