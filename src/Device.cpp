/*
 * Finds the phone platform by a case-sensitive search of the system's product name, or of a text
 * set instead.
 */
#include "Device.h"

#include <QSysInfo>

bool Device::isAndroid()
{
    return manufacturer().contains(QLatin1String("Android"));
}

bool Device::isIOS()
{
    return manufacturer().contains(QLatin1String("iOS"));
}

QString Device::manufacturer()
{
    // An empty text that is not null still counts as a replacement.
    return s_manufacturer.isNull() ? QSysInfo::prettyProductName() : s_manufacturer;
}

void Device::setManufacturer(const QString &text)
{
    s_manufacturer = text;
}
