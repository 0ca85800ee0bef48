#include "components/MobileAutoSizeTextInput.h"

#include "CData.h"

MobileAutoSizeTextInput::MobileAutoSizeTextInput() : TextInput(true) {}

void MobileAutoSizeTextInput::initialize()
{
    const qreal r = CData::ratio;
    if (explicitWidth())
        setWidth(*explicitWidth() * r);
    if (explicitHeight())
        setHeight(*explicitHeight() * r);
    setFontSize(baseFontSize * r);
}
