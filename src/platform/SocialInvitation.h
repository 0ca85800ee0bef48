#pragma once

#include <functional>

// The social network's own invitation dialog, where the platform has one.
class SocialInvitation
{
  public:
    virtual ~SocialInvitation() = default;
    // True where the native social-network extension exists (iOS, Android).
    virtual bool isNativeSupported() const = 0;
    // Opens the invitation; done(true) when it was sent, done(false) on an error.
    virtual void openInvitation(std::function<void(bool sent)> done) = 0;

    // The platform's facility (the desktop one unless another is set).
    static SocialInvitation *instance();
    // Not owned; nullptr restores the desktop one.
    static void setInstance(SocialInvitation *invitation);
};
