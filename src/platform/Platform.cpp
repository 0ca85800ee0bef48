/*
 * Holds the one current platform, a desktop one built on first use, and swaps it through a shared
 * pointer that stays non-null.
 */
#include "platform/Platform.h"

#include "platform/DesktopPlatform.h"

namespace {
std::shared_ptr<Platform> &current()
{
    static std::shared_ptr<Platform> platform = std::make_shared<DesktopPlatform>();
    return platform;
}
} // namespace

Platform &Platform::instance()
{
    return *current();
}

void Platform::setInstance(std::shared_ptr<Platform> platform)
{
    current() = platform ? std::move(platform) : std::make_shared<DesktopPlatform>();
}
