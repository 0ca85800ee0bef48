#pragma once

#include <QJsonObject>
#include <QString>

// The device fields that the web services receive with each request: the
// device id, and on Android the IMEI and the install referrer.
class DeviceFields
{
public:
    // Adds `deviceId` (under idKey) and, on Android, `imei` and `referer`
    // (empty texts when the device does not tell).
    static void add(QJsonObject &fields, const QString &idKey = QStringLiteral("deviceId"));
    // Adds only the Android fields.
    static void addAndroid(QJsonObject &fields);
};
