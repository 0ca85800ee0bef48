#pragma once

#include "platform/AppLauncher.h"

#include <QList>
#include <QSet>
#include <QString>

// The system's address handling for tests: installed apps are named by their
// scheme; opened addresses and exits are recorded. Installs itself while it lives.
class FakeAppLauncher : public AppLauncher
{
public:
    FakeAppLauncher() { AppLauncher::setInstance(this); }
    ~FakeAppLauncher() override { AppLauncher::setInstance(nullptr); }

    QSet<QString> installedSchemes;
    bool checkFails = false;
    QList<QUrl> checked;
    QList<QUrl> opened;
    int exits = 0;

    bool canOpenUrl(const QUrl &url) override
    {
        checked << url;
        return !checkFails && installedSchemes.contains(url.scheme());
    }
    bool openUrl(const QUrl &url) override
    {
        opened << url;
        return true;
    }
    void exitApp() override { ++exits; }
};
