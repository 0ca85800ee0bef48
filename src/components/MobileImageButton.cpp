/*
 * Makes a picture answer taps over its whole box and, at initialisation, loads the file named by
 * src; with an empty src the constructor's picture stays.
 */
#include "components/MobileImageButton.h"

#include "Assets.h"
#include "CData.h"
#include "components/BaseUnits.h"

MobileImageButton::MobileImageButton(const QPixmap &source) : Picture(source)
{
    setButtonMode(true);
    setPressFade(true);
    setHitWholeBox(true);
}

void MobileImageButton::initialize()
{
    if (!src.isEmpty()) {
        Assets::getTextures(); // the packaged files become readable
        QPixmap picture(QStringLiteral(":/") + Assets::getSource(src));
        // A missing file only logs a warning: the null picture still replaces the constructor's.
        if (picture.isNull())
            qWarning("MobileImageButton: no packaged picture %s", qPrintable(src));
        setSource(picture);
    }
    if (autoSize) {
        setSmooth(true);
        BaseUnits::scaleLayoutSize(this, CData::ratio);
    }
}
