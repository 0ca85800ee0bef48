#pragma once

#include <QJsonObject>
#include <QString>

// The push service's view of this device: registration after each sign-in
// (device, push token, stored account, installed other games), whose answer
// gives the friends service the online count and the social-network
// friends, and the notice at sign-out.
class PushRegistration
{
public:
    // PUSH_SERVER_URL + "/game/push_" + APP_ID.
    static QString url();

    static QJsonObject signedInFields(const QString &version);
    static QJsonObject signedOutFields(const QString &version);

    // Sends the registration; a good answer updates the friends service,
    // anything else leaves it as it was.
    static void pushSignedIn(const QString &version);
    // Sends the sign-out notice when a push token is known, and always
    // empties the friends data of the player who signed out.
    static void pushSignedOut(const QString &version);

    // Applies a registration answer {c, f} to the friends service; false
    // when the text is not a JSON object.
    static bool applyAnswer(const QString &text);
};
