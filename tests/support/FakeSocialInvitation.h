#pragma once

#include "platform/SocialInvitation.h"

// The social network's invitation dialog as a test plays it: native or not,
// sent or failed at once, and how often it opened.
struct FakeSocialInvitation : SocialInvitation
{
    bool native = true;
    bool result = true;
    int opened = 0;
    bool isNativeSupported() const override { return native; }
    void openInvitation(std::function<void(bool)> done) override
    {
        ++opened;
        done(result);
    }
};
