#pragma once

#include <QString>
#include <QStringList>

// The phone's own texting: Android's SMS service sends at once; iOS's
// composer shows the message for the player to send. Each call returns
// false where it fails (the caller falls back to a messaging link).
class TextMessaging
{
public:
    virtual ~TextMessaging() = default;

    // Android: sends the text to the number.
    virtual bool sendSms(const QString &number, const QString &text) = 0;
    // iOS: whether the composer can send texts on this device.
    virtual bool canSendText() = 0;
    // iOS: the composer, reset, with body and recipients, hiding itself when
    // done, shown.
    virtual bool compose(const QString &body, const QStringList &recipients) = 0;

    // The platform's facility (the desktop one unless another is set).
    static TextMessaging *instance();
    // Not owned; nullptr restores the desktop one.
    static void setInstance(TextMessaging *messaging);
};
