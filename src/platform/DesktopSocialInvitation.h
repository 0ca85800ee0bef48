/*
 * Answers openInvitation() with false before it returns, and ignores invitations by ids or
 * records, whose Outcome callback is not called.
 */
#pragma once

#include "platform/SocialInvitation.h"

// A desktop has no native social-network extension.
class DesktopSocialInvitation : public SocialInvitation
{
public:
    bool isNativeSupported() const override { return false; }
    void openInvitation(std::function<void(bool sent)> done) override
    {
        // Calling an empty std::function would throw.
        if (done)
            done(false);
    }
    void inviteByIds(const QStringList &) override {}
    void inviteByRecords(const QJsonArray &, std::function<void(Outcome)>) override {}
};
