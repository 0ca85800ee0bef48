/*
 * Scales the font only when a base size was set; otherwise the stock size stays.
 */
#include "components/MobileAutoSizeRadioButton.h"

#include "CData.h"

MobileAutoSizeRadioButton::MobileAutoSizeRadioButton(const QString &caption) : RadioButton(caption) {}

void MobileAutoSizeRadioButton::initialize()
{
    if (baseFontSize)
        setFontSize(*baseFontSize * CData::ratio);
}
