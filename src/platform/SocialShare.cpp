/*
 * Chooses between the installed share and a static desktop one anew on each request for it.
 */
#include "platform/SocialShare.h"

#include "platform/DesktopSocialShare.h"

namespace {
SocialShare *g_current = nullptr;
} // namespace

SocialShare *SocialShare::instance()
{
    static DesktopSocialShare desktop;
    return g_current ? g_current : &desktop;
}

void SocialShare::setInstance(SocialShare *share)
{
    g_current = share;
}
