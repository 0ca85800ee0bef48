#pragma once

#include <QJsonValue>
#include <QString>
#include <QUrl>
#include <optional>

// Addresses of the account and social-network services from the hello
// answer, used only when they are web addresses: a missing or broken one
// sends no request at all.
class ServiceAddress
{
public:
    // The value when it is an http or https address with a host.
    static std::optional<QUrl> web(const QJsonValue &value);
    // `key` ("signin", "signup", "upgrade") of Config::AUTH.
    static std::optional<QUrl> auth(const QString &key);
    // The web-view login page and the token sign-in service.
    static std::optional<QUrl> facebookLogin();
    static std::optional<QUrl> facebookApp();
};
