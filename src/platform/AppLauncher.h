#pragma once

#include <QUrl>

// The system's handling of addresses outside the app: whether an installed
// app opens an address, handing an address to the system, and ending the app.
class AppLauncher
{
public:
    virtual ~AppLauncher() = default;
    // True when an installed app opens the address; false when none does or
    // the check fails.
    virtual bool canOpenUrl(const QUrl &url) = 0;
    // Hands the address to the system; false when nothing took it.
    virtual bool openUrl(const QUrl &url) = 0;
    // Ends the app at once.
    virtual void exitApp() = 0;

    // The platform's facility (the desktop one unless another is set).
    static AppLauncher *instance();
    // Not owned; nullptr restores the desktop one.
    static void setInstance(AppLauncher *launcher);
};
