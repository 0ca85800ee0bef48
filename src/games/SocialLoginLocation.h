#pragma once

#include <QJsonObject>
#include <QString>
#include <QUrl>

// Reads a location that the social-network login page reached in the web view.
class SocialLoginLocation
{
public:
    enum class Kind {
        LoginPage, // a page the player must see (the social network's login or consent)
        Success,   // the login service's success location with a usable record
        Failure,   // the failure location, or a success location that cannot be trusted or read
        Other,     // any other page on the way
    };

    struct Outcome
    {
        Kind kind = Kind::Other;
        // With Success: the sign-in record.
        QJsonObject record;
    };

    static inline const QString SUCCESS_MARKER = QStringLiteral("mobile_success_response?value={");
    static inline const QString FAIL_MARKER = QStringLiteral("mobile_fail_response?value={");

    // The location as the web view reports it (fully encoded). A success
    // location counts only from the login service's own scheme, host and port
    // (those of loginService) and only with a truthy `status`.
    static Outcome read(const QUrl &location, const QUrl &loginService);

    // The record text of a success location: braces and double quotes
    // unescaped, from the first "{" to the last "}"; no other escape is undone.
    static QString recordText(const QString &location);

    // Same scheme, host and port.
    static bool sameService(const QUrl &a, const QUrl &b);
};
