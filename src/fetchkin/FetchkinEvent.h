#pragma once

#include <QString>
#include <limits>

// What a Fetchkin reports: the picture's type once its first byte is in, its
// size once the header is in, and the end of the download.
class FetchkinEvent
{
public:
    static inline const QString IMAGE_TYPE_IDENTIFIED = QStringLiteral("imageTypeIdentified");
    static inline const QString IMAGE_SIZE_IDENTIFIED = QStringLiteral("imageSizeIdentified");
    static inline const QString LOAD_COMPLETE = QStringLiteral("loadComplete");

    QString type;
    QString url;
    // One of the ImageType names; null when not known.
    QString imageType;
    // NaN when not known.
    double imageWidth = std::numeric_limits<double>::quiet_NaN();
    double imageHeight = std::numeric_limits<double>::quiet_NaN();
};
