#pragma once

#include <QString>

// Format names of the pictures that Fetchkin recognises.
class ImageType
{
public:
    static inline const QString JPEG = QStringLiteral("jpeg");
    static inline const QString PNG = QStringLiteral("png");
    static inline const QString GIF = QStringLiteral("gif");
    static inline const QString UNKNOWN = QStringLiteral("unknown");
};
