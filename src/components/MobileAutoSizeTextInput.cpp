/*
 * Applies the screen ratio to the layout size and to baseFontSize, which must therefore be set
 * before initialisation.
 */
#include "components/MobileAutoSizeTextInput.h"

#include "CData.h"
#include "components/BaseUnits.h"

MobileAutoSizeTextInput::MobileAutoSizeTextInput() : TextInput(true) {}

void MobileAutoSizeTextInput::initialize()
{
    const qreal r = CData::ratio;
    BaseUnits::scaleLayoutSize(this, r);
    setFontSize(baseFontSize * r);
}
