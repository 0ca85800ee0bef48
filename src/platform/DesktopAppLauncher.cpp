/*
 * Opens addresses through QDesktopServices; exitApp() tells the event loop to return 0, so the
 * caller's code still runs on.
 */
#include "platform/DesktopAppLauncher.h"

#include <QCoreApplication>
#include <QDesktopServices>

bool DesktopAppLauncher::canOpenUrl(const QUrl &url)
{
    Q_UNUSED(url);
    return false;
}

bool DesktopAppLauncher::openUrl(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}

void DesktopAppLauncher::exitApp()
{
    QCoreApplication::exit(0);
}
