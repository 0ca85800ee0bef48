#pragma once

#include "platform/DeviceInfoExtension.h"

#include <QList>

// Android's device-information extension: a settable id, IMEI and referrer
// (unset = the call fails) and a log of vibrations.
class FakeDeviceInfoExtension : public DeviceInfoExtension
{
public:
    std::optional<QString> id;
    std::optional<QString> imeiText;
    std::optional<QString> referrerText;
    int idCalls = 0;
    QList<int> vibrations;

    std::optional<QString> deviceId() override
    {
        ++idCalls;
        return id;
    }
    void vibrate(int ms) override { vibrations << ms; }
    std::optional<QString> imei() override { return imeiText; }
    std::optional<QString> installReferrer() override { return referrerText; }
};
