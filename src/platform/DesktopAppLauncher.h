#pragma once

#include "platform/AppLauncher.h"

// A desktop has none of the phone games installed; addresses go to the
// desktop's own handlers.
class DesktopAppLauncher : public AppLauncher
{
public:
    bool canOpenUrl(const QUrl &url) override;
    bool openUrl(const QUrl &url) override;
    void exitApp() override;
};
