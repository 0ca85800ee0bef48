#pragma once

#include <QString>
#include <memory>

class AppShell;
class DeviceInfoExtension;
class PushNativeExtension;
class VibrationExtension;

// The phone facilities the app uses, each null where the platform lacks it.
// The app runs on the desktop platform unless another one is installed
// (a phone build, or a test playing Android or iOS).
class Platform
{
public:
    virtual ~Platform() = default;

    // Android's device-information extension.
    virtual DeviceInfoExtension *deviceInfo() = 0;
    // The native push extension, opened under its identifier.
    virtual PushNativeExtension *pushExtension(const QString &identifier) = 0;
    // The iOS vibration extension.
    virtual VibrationExtension *vibration() = 0;
    // The runtime's hold on the app window: orientation, idle mode, activation.
    virtual AppShell *appShell() { return nullptr; }

    static Platform &instance();
    // A null platform restores the desktop one.
    static void setInstance(std::shared_ptr<Platform> platform);
};
