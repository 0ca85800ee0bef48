#pragma once

#include "platform/SocialShare.h"

// A desktop has no native social-network extension: a share does nothing.
class DesktopSocialShare : public SocialShare
{
public:
    bool isNativeSupported() const override { return false; }
    void shareLink(const QString &, const QString &) override {}
};
