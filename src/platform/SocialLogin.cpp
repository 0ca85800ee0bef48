/*
 * Serves the installed login, or a function-local desktop one for as long as none is set.
 */
#include "platform/SocialLogin.h"

#include "platform/DesktopSocialLogin.h"

namespace {
SocialLogin *g_current = nullptr;
} // namespace

SocialLogin *SocialLogin::instance()
{
    static DesktopSocialLogin desktop;
    return g_current ? g_current : &desktop;
}

void SocialLogin::setInstance(SocialLogin *login)
{
    g_current = login;
}
