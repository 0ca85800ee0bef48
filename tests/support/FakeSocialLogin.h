#pragma once

#include "platform/SocialLogin.h"

#include <QString>

// The native social-network login for tests: a login waits until the test
// finishes it with finish(); logouts are counted. Installs itself while it lives.
class FakeSocialLogin : public SocialLogin
{
public:
    FakeSocialLogin() { SocialLogin::setInstance(this); }
    ~FakeSocialLogin() override { SocialLogin::setInstance(nullptr); }

    QString id;
    Done pending;
    int logins = 0;
    int logouts = 0;

    bool isSupported() const override { return true; }
    void setAppId(const QString &appId) override { id = appId; }
    QString appId() const override { return id; }
    void login(Done done) override
    {
        ++logins;
        pending = std::move(done);
    }
    void logout() override { ++logouts; }

    // Ends the pending login; false when none waits.
    bool finish(Outcome outcome, const QString &token = QString())
    {
        if (!pending)
            return false;
        Done done = std::move(pending);
        pending = nullptr;
        done(outcome, token);
        return true;
    }
};
