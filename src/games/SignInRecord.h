#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>

class QJsonValue;

// The sign-in record answered by the account services and the social-network
// sign-in ({status, error, _id, username, access_token, fb_token, use_gate,
// gate, connector, facebook_id, ...}), and the tests the entry road makes on it.
class SignInRecord
{
public:
    // The answer as a JSON object; none when the text is not one.
    static std::optional<QJsonObject> parse(const QString &text);
    // A truthy `status`.
    static bool isSuccess(const QJsonObject &record);
    // An object with a non-empty `_id` and a truthy `access_token`: enough to
    // reach the game server.
    static bool isUsable(const QJsonValue &record);
    // `_id` as text ("" when missing); a number is written without exponent.
    static QString id(const QJsonObject &record);
    // `error` as text, or the fallback when the answer gives none.
    static QString error(const QJsonObject &record, const QString &fallback);
};
