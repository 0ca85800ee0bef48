#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <optional>

// What the last sign-in left in the store: the record ("SignedInData"), the
// road flags ("useLocalLogin", "useFaceBookLogin"), the own account's
// credentials ("localLogin", in the protected store) and the copy of a
// web-view record ("FBLoginData").
class SignInStore
{
public:
    static inline const QString SIGNED_IN_DATA = QStringLiteral("SignedInData");
    static inline const QString USE_LOCAL_LOGIN = QStringLiteral("useLocalLogin");
    static inline const QString USE_FACEBOOK_LOGIN = QStringLiteral("useFaceBookLogin");
    static inline const QString LOCAL_LOGIN = QStringLiteral("localLogin");
    static inline const QString FB_LOGIN_DATA = QStringLiteral("FBLoginData");

    struct Credentials
    {
        QString uname;
        QString pwd;
    };

    // The stored record as stored (false after a sign-out, null when never written).
    static QJsonValue signedInData();
    static void saveSignedInData(const QJsonObject &record);
    // A sign-out: the record becomes false.
    static void clearSignedInData();

    static bool useLocalLogin();
    static void setUseLocalLogin(bool on);
    static bool useFaceBookLogin();
    static void setUseFaceBookLogin(bool on);

    // The saved own-account name and password; none when nothing usable is saved.
    static std::optional<Credentials> localLogin();
    static void saveLocalLogin(const QString &uname, const QString &pwd);

    static void saveFbLoginData(const QJsonObject &record);
};
