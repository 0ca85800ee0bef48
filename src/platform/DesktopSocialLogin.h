#pragma once

#include "platform/SocialLogin.h"

// A desktop has no native social-network login: the sign-in panel takes the
// web-view road instead. A login asked for anyway fails at once.
class DesktopSocialLogin : public SocialLogin
{
public:
    bool isSupported() const override { return false; }
    void setAppId(const QString &appId) override { m_appId = appId; }
    QString appId() const override { return m_appId; }
    void login(Done done) override;
    void logout() override {}

private:
    QString m_appId;
};
