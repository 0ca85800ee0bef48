#pragma once

#include <QString>

// Build facts that the web services and the transport need.
class VForward
{
public:
    // The name the web services receive: app id, platform, version,
    // e.g. dovo_android_1.2.0. Anything but iOS counts as Android.
    static QString getAppName(const QString &version);
    // Every connector is reached on APP_PORT, whatever port was named.
    static int forwardConnectorPort(const QString &host, int port);
};
