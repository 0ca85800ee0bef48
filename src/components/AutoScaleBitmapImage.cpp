/*
 * Sizes the picture and passes its clicks, taken over the whole box, to clicked.
 */
#include "components/AutoScaleBitmapImage.h"

AutoScaleBitmapImage::AutoScaleBitmapImage(const QPixmap &picture, qreal width, qreal height)
    : Picture(picture)
{
    setSmooth(true);
    setSize(width, height);
    setHitWholeBox(true);
    onClick([this] { clicked.dispatch(); });
}
