#pragma once

#include "platform/PushNativeExtension.h"

#include <QHash>

// The native push extension: a settable token and launch extras; report()
// plays a status report of the native side.
class FakePushExtension : public PushNativeExtension
{
public:
    QString token;
    QHash<QString, QString> extras;
    int configureCalls = 0;

    QString configure() override
    {
        ++configureCalls;
        return token;
    }
    QString getIntentExtra(const QString &key) override { return extras.value(key); }
    void setStatusHandler(StatusHandler h) override { handler = std::move(h); }

    void report(const QString &code, const QString &level)
    {
        if (handler)
            handler(code, level);
    }

    StatusHandler handler;
};
