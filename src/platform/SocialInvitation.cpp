/*
 * Keeps a borrowed pointer to the installed facility and falls back to a desktop one, built on the
 * first request, while it is null.
 */
#include "platform/SocialInvitation.h"

#include "platform/DesktopSocialInvitation.h"

namespace {
SocialInvitation *g_current = nullptr;
} // namespace

SocialInvitation *SocialInvitation::instance()
{
    static DesktopSocialInvitation desktop;
    return g_current ? g_current : &desktop;
}

void SocialInvitation::setInstance(SocialInvitation *invitation)
{
    g_current = invitation;
}
