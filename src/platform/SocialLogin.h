#pragma once

#include <QString>
#include <functional>

// The social network's native login, where the platform has one (Android).
// A login ends exactly once: with an access token, cancelled by the player,
// or failed.
class SocialLogin
{
public:
    enum class Outcome { Success, Cancelled, Failed };
    using Done = std::function<void(Outcome outcome, const QString &accessToken)>;

    virtual ~SocialLogin() = default;
    // True where a native login exists.
    virtual bool isSupported() const = 0;
    // The app's id on the social network, from the hello answer.
    virtual void setAppId(const QString &appId) = 0;
    virtual QString appId() const = 0;
    virtual void login(Done done) = 0;
    // Ends the social network's own session.
    virtual void logout() = 0;

    // The platform's facility (the desktop one unless another is set).
    static SocialLogin *instance();
    // Not owned; nullptr restores the desktop one.
    static void setInstance(SocialLogin *login);
};
