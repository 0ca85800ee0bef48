#include "components/MobileAutoSizeButton.h"

#include "CData.h"

namespace {
bool isSet(const std::optional<qreal> &v)
{
    return v && *v != 0;
}
} // namespace

MobileAutoSizeButton::MobileAutoSizeButton(const QString &caption) : PushButton(caption) {}

void MobileAutoSizeButton::initialize()
{
    const qreal r = CData::ratio;
    if (explicitWidth())
        setWidth(*explicitWidth() * r);
    if (explicitHeight())
        setHeight(*explicitHeight() * r);
    setFontSize(baseFontSize.value_or(fontSize()) * r);
    if (isSet(baseLeft))
        setLeft(*baseLeft * r);
    if (isSet(baseRight))
        setRight(*baseRight * r);
    if (isSet(baseTop))
        setTop(*baseTop * r);
    if (isSet(baseBottom))
        setBottom(*baseBottom * r);
}
