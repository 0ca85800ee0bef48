#include "games/ServiceAddress.h"

#include "Config.h"

#include <QJsonObject>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcServiceAddress, "keldora.services")

std::optional<QUrl> ServiceAddress::web(const QJsonValue &value)
{
    if (!value.isString())
        return std::nullopt;
    const QUrl url(value.toString().trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return std::nullopt;
    return url;
}

std::optional<QUrl> ServiceAddress::auth(const QString &key)
{
    const auto url = web(Config::AUTH.toObject().value(key));
    if (!url)
        qCWarning(lcServiceAddress) << "no usable account service address for" << key;
    return url;
}

std::optional<QUrl> ServiceAddress::facebookLogin()
{
    const auto url = web(Config::FACEBOOK_URL);
    if (!url)
        qCWarning(lcServiceAddress) << "no usable social-network login page";
    return url;
}

std::optional<QUrl> ServiceAddress::facebookApp()
{
    const auto url = web(Config::FACEBOOK_APP_URL);
    if (!url)
        qCWarning(lcServiceAddress) << "no usable social-network sign-in service";
    return url;
}
