#include "components/MobileAutoSizeLabel.h"

#include "CData.h"

namespace {
bool isSet(const std::optional<qreal> &v)
{
    return v && *v != 0;
}
} // namespace

MobileAutoSizeLabel::MobileAutoSizeLabel(const QString &text) : Label(text) {}

void MobileAutoSizeLabel::initialize()
{
    const qreal r = CData::ratio;
    setFontSize(baseFontSize.value_or(fontSize()) * r);
    if (isSet(baseLeft))
        setLeft(*baseLeft * r);
    if (isSet(baseRight))
        setRight(*baseRight * r);
    if (isSet(baseTop))
        setTop(*baseTop * r);
    if (isSet(baseBottom))
        setBottom(*baseBottom * r);
    if (isSet(baseHeight)) {
        setHeight(*baseHeight * r);
        setVerticalAlign(QStringLiteral("middle"));
    }
    if (isSet(baseWidth))
        setWidth(*baseWidth * r);
}
