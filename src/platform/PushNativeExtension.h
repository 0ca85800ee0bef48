#pragma once

#include <QString>
#include <functional>

// The app's native push-notification extension (Firebase Cloud Messaging on
// Android, the system's push service on iOS).
class PushNativeExtension
{
public:
    // A status report of the native side: its code ("token", "table_id",
    // "error", ...) and its level text (the token, the table id, a message).
    using StatusHandler = std::function<void(const QString &code, const QString &level)>;

    virtual ~PushNativeExtension() = default;
    // Sets push up and returns the current token; null when none is known.
    virtual QString configure() = 0;
    // The extra of that name in the notification that launched the app; null when absent.
    virtual QString getIntentExtra(const QString &key) = 0;
    // Where status reports go from now on.
    virtual void setStatusHandler(StatusHandler handler) = 0;
};
