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
    // The device's IMEI and the store's install referrer; unset when the
    // call failed or the device does not tell.
    virtual std::optional<QString> imei() { return std::nullopt; }
    virtual std::optional<QString> installReferrer() { return std::nullopt; }
};
