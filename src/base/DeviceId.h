#pragma once

#include <QString>
#include <functional>

class QDateTime;

// Settles the persistent device id once per start: the stored one, else the
// Android device-information extension's, else a generated one. The id goes
// to CData::deviceId and the store ("device_id"), then to the callback,
// before the constructor returns.
class DeviceId
{
public:
    explicit DeviceId(const std::function<void(const QString &id)> &callBack);

    // null, "" and "null" count as no id.
    static bool isMissing(const QString &id);
    // "zq", UTC year, month, day, local hour, UTC minute, second (no leading
    // zeros), then 8 random letters and digits.
    static QString generate(const QDateTime &now);
};
