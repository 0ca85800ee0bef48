#pragma once

#include <QString>

// The social network's share of a link with a picture, where the platform
// has one. Its outcome is not reported.
class SocialShare
{
public:
    virtual ~SocialShare() = default;
    // True where the native social-network extension exists (iOS, Android).
    virtual bool isNativeSupported() const = 0;
    virtual void shareLink(const QString &link, const QString &picture) = 0;

    // The platform's facility (the desktop one unless another is set).
    static SocialShare *instance();
    // Not owned; nullptr restores the desktop one.
    static void setInstance(SocialShare *share);
};
