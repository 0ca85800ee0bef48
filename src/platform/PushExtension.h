#pragma once

#include "platform/PushExtensionEvent.h"

#include <QObject>
#include <QString>

class PushNativeExtension;

// The app's own push extension, one for the process. Without a native
// extension (a desktop, or a phone where it cannot be opened) it knows no
// token, no launch extras and reports nothing.
class PushExtension : public QObject
{
    Q_OBJECT
public:
    static inline const QString EXTENSION_ID = QStringLiteral("vn.keldora.extensions.push");

    static PushExtension *getInstance();

    // Sets push up and returns the current token; null when there is none.
    QString configure();
    // The extra of that name in the notification that launched the app, or null.
    QString getIntentExtra(const QString &key);
    // Android and iOS.
    static bool isSupported();

signals:
    // Every status report of the native side.
    void status(const PushExtensionEvent &event);

private:
    PushExtension();
    PushNativeExtension *native();

    PushNativeExtension *m_hooked = nullptr;
};
