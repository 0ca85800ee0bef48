#include "CData.h"

#include <algorithm>

double CData::calculateRatio()
{
    return std::min(screenHeight / 360.0, screenWidth / 600.0);
}

double CData::ratioDistance()
{
    return calculateRatio() / BASE_RATIO;
}

QString CData::calculateDPI()
{
    const int h = screenHeight;
    if (h >= 1440)
        return QStringLiteral("xxxhdpi");
    if (h >= 1080)
        return QStringLiteral("xxhdpi");
    if (h >= 720)
        return QStringLiteral("xhdpi");
    if (h >= 540)
        return QStringLiteral("hdpi");
    if (h >= 450)
        return QStringLiteral("xmdpi");
    return QStringLiteral("mdpi");
}
