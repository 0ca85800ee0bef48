#pragma once

#include <QString>
#include <optional>

// Android's device-information extension.
class DeviceInfoExtension
{
public:
    virtual ~DeviceInfoExtension() = default;
    // The device's id; unset when the call failed.
    virtual std::optional<QString> deviceId() = 0;
    virtual void vibrate(int ms) = 0;
};
