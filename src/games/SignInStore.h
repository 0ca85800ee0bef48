#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <functional>
#include <optional>

// What the last sign-in left in the store: the record ("SignedInData"), the
// road flags ("useLocalLogin", "useFaceBookLogin"), the own account's
// credentials ("localLogin", in the protected store) and the copy of a
// web-view record ("FBLoginData"). A sign-out leaves a mark in the plain
// store ("signed_out", no secret) until the keychain confirms that the record
// is cleared; while it stands the record reads as signed out.
class SignInStore
{
public:
    static inline const QString SIGNED_IN_DATA = QStringLiteral("SignedInData");
    static inline const QString USE_LOCAL_LOGIN = QStringLiteral("useLocalLogin");
    static inline const QString USE_FACEBOOK_LOGIN = QStringLiteral("useFaceBookLogin");
    static inline const QString LOCAL_LOGIN = QStringLiteral("localLogin");
    static inline const QString FB_LOGIN_DATA = QStringLiteral("FBLoginData");
    static inline const QString SIGNED_OUT = QStringLiteral("signed_out");

    struct Credentials
    {
        QString uname;
        QString pwd;
    };

    // The record as this run knows it (false after a sign-out, null when
    // never written or not yet read).
    static QJsonValue signedInData();
    // The stored record, once the keychain has answered; false while the
    // mark of a sign-out stands (its clearing is then asked for again).
    static void readSignedInData(std::function<void(const QJsonValue &)> done);
    static void saveSignedInData(const QJsonObject &record);
    // A sign-out: the record becomes false.
    static void clearSignedInData();
    // A sign-out whose clearing the keychain has not confirmed.
    static bool isSignedOut();

    static bool useLocalLogin();
    static void setUseLocalLogin(bool on);
    static bool useFaceBookLogin();
    static void setUseFaceBookLogin(bool on);

    // The saved own-account name and password as this run knows them; none
    // when nothing usable is known.
    static std::optional<Credentials> localLogin();
    // The same once the keychain has answered.
    static void readLocalLogin(std::function<void(const std::optional<Credentials> &)> done);
    static void saveLocalLogin(const QString &uname, const QString &pwd);

    static void saveFbLoginData(const QJsonObject &record);
};
