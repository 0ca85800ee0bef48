/*
 * Reports failure before login() returns; an empty callback is skipped.
 */
#include "platform/DesktopSocialLogin.h"

void DesktopSocialLogin::login(Done done)
{
    if (done)
        done(Outcome::Failed, QString());
}
