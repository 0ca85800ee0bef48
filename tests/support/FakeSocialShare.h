#pragma once

#include "platform/SocialShare.h"

#include <QList>
#include <QPair>
#include <QString>

// The native link share for tests: records each share. Installs itself
// while it lives.
class FakeSocialShare : public SocialShare
{
public:
    FakeSocialShare() { SocialShare::setInstance(this); }
    ~FakeSocialShare() override { SocialShare::setInstance(nullptr); }

    // (link, picture) of each share, in order.
    QList<QPair<QString, QString>> shares;

    bool isNativeSupported() const override { return true; }
    void shareLink(const QString &link, const QString &picture) override { shares.append({link, picture}); }
};
