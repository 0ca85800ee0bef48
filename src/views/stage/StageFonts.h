#pragma once

#include <QColor>
#include <QFont>
#include <QString>

// The app's faces: Open Sans, loaded from the system's font files so that text
// renders the same everywhere, and the family names the screens use for it.
class StageFonts
{
  public:
    // Loads the faces once; later calls do nothing.
    static void load();
    // A font of the family ("OpenSans", "Morvane", or any installed family),
    // the weight ("normal", "bold") and a size in pixels.
    static QFont font(const QString &family, const QString &weight, qreal pixelSize);
    static QString defaultFamily();
    // 0xRRGGBB with an alpha from 0 to 1.
    static QColor color(quint32 rgb, qreal alpha = 1);
};
