#pragma once

#include <QJsonArray>
#include <QStringList>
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

    enum class Outcome { Success, Cancelled, Failed };
    // Invitations to social-network friends by id; nothing comes back.
    virtual void inviteByIds(const QStringList &ids) = 0;
    // Invitations to friend records {id, name, picture, tags}; outcome once.
    virtual void inviteByRecords(const QJsonArray &friends, std::function<void(Outcome)> outcome) = 0;

    // The platform's facility (the desktop one unless another is set).
    static SocialInvitation *instance();
    // Not owned; nullptr restores the desktop one.
    static void setInstance(SocialInvitation *invitation);
};
