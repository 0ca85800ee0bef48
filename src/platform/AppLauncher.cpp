/*
 * Hands out the launcher set last, or a desktop one built on first use and kept until exit.
 */
#include "platform/AppLauncher.h"

#include "platform/DesktopAppLauncher.h"

namespace {
AppLauncher *g_current = nullptr;
} // namespace

AppLauncher *AppLauncher::instance()
{
    static DesktopAppLauncher desktop;
    return g_current ? g_current : &desktop;
}

void AppLauncher::setInstance(AppLauncher *launcher)
{
    g_current = launcher;
}
