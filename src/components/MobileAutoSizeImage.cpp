/*
 * Turns on smoothing and hands the picture's layout size to BaseUnits for scaling at
 * initialisation.
 */
#include "components/MobileAutoSizeImage.h"

#include "CData.h"
#include "components/BaseUnits.h"

MobileAutoSizeImage::MobileAutoSizeImage(const QPixmap &source) : Picture(source) {}

void MobileAutoSizeImage::initialize()
{
    const qreal r = CData::ratio;
    setSmooth(true);
    BaseUnits::scaleLayoutSize(this, r);
}
