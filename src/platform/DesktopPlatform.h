#pragma once

#include "platform/Platform.h"

// A desktop has no device-information extension, no push token and nothing
// to vibrate.
class DesktopPlatform : public Platform
{
public:
    DeviceInfoExtension *deviceInfo() override { return nullptr; }
    PushNativeExtension *pushExtension(const QString &identifier) override;
    VibrationExtension *vibration() override { return nullptr; }
};
