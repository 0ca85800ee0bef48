/*
 * Refuses each request at once with false, whatever the numbers or text; no composer is shown.
 */
#pragma once

#include "platform/TextMessaging.h"

// A desktop can text nobody.
class DesktopTextMessaging : public TextMessaging
{
public:
    bool sendSms(const QString &, const QString &) override { return false; }
    bool canSendText() override { return false; }
    bool compose(const QString &, const QStringList &) override { return false; }
};
