#include "components/MobileAutoSizeImage.h"

#include "CData.h"

MobileAutoSizeImage::MobileAutoSizeImage(const QPixmap &source) : Picture(source) {}

void MobileAutoSizeImage::initialize()
{
    const qreal r = CData::ratio;
    setSmooth(true);
    if (explicitWidth())
        setWidth(*explicitWidth() * r);
    if (explicitHeight())
        setHeight(*explicitHeight() * r);
}
