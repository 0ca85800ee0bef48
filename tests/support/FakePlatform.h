#pragma once

#include "FakeDeviceInfoExtension.h"
#include "FakePushExtension.h"
#include "FakeVibrationExtension.h"
#include "platform/Platform.h"

#include <memory>

// A phone for tests. Install with FakePlatform::install() and pick the
// system with Device::setManufacturer("Android 13") or ("iOS 17"); switch
// each extension off to play a phone that lacks it.
class FakePlatform : public Platform
{
public:
    FakeDeviceInfoExtension deviceInfoExtension;
    FakePushExtension push;
    FakeVibrationExtension vibrationExtension;
    bool hasDeviceInfo = true;
    bool hasPush = true;
    bool hasVibration = true;
    QString openedPushIdentifier;

    DeviceInfoExtension *deviceInfo() override { return hasDeviceInfo ? &deviceInfoExtension : nullptr; }
    PushNativeExtension *pushExtension(const QString &identifier) override
    {
        openedPushIdentifier = identifier;
        return hasPush ? &push : nullptr;
    }
    VibrationExtension *vibration() override { return hasVibration ? &vibrationExtension : nullptr; }

    static std::shared_ptr<FakePlatform> install()
    {
        auto p = std::make_shared<FakePlatform>();
        Platform::setInstance(p);
        return p;
    }
};
