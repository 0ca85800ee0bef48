#pragma once

#include "platform/Platform.h"

#include <memory>

class DesktopAppShell;

// A desktop has no device-information extension, no push token and nothing
// to vibrate; its window is the app's window.
class DesktopPlatform : public Platform
{
public:
    DesktopPlatform();
    ~DesktopPlatform() override;

    DeviceInfoExtension *deviceInfo() override { return nullptr; }
    PushNativeExtension *pushExtension(const QString &identifier) override;
    VibrationExtension *vibration() override { return nullptr; }
    AppShell *appShell() override;

private:
    std::unique_ptr<DesktopAppShell> m_appShell;
};
