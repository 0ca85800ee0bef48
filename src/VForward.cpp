/*
 * Builds the app name from id, platform and version, and answers every connector port request with
 * one fixed port.
 */
#include "VForward.h"

#include "Device.h"
#include "Language.h"

QString VForward::getAppName(const QString &version)
{
    return Language::APP_ID + (Device::isIOS() ? QStringLiteral("_ios") : QStringLiteral("_android")) +
           QLatin1Char('_') + version;
}

int VForward::forwardConnectorPort(const QString &host, int port)
{
    Q_UNUSED(host);
    Q_UNUSED(port);
    return Language::APP_PORT;
}
