#pragma once

#include "platform/SocialInvitation.h"

// The social network's invitation dialog as a test plays it: native or not,
// sent or failed at once, and how often it opened; the invitations by id
// and by record it was given, each record call answered with `outcome`.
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
    QList<QStringList> byIds;
    QList<QJsonArray> byRecords;
    Outcome outcome = Outcome::Success;
    void inviteByIds(const QStringList &ids) override { byIds << ids; }
    void inviteByRecords(const QJsonArray &friends, std::function<void(Outcome)> done) override
    {
        byRecords << friends;
        if (done)
            done(outcome);
    }
};
