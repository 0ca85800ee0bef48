#include "games/SignInStore.h"

#include "base/PersistentStore.h"
#include "support/JsonTruth.h"

QJsonValue SignInStore::signedInData()
{
    return PersistentStore::get(SIGNED_IN_DATA);
}

void SignInStore::saveSignedInData(const QJsonObject &record)
{
    PersistentStore::save(SIGNED_IN_DATA, record);
}

void SignInStore::clearSignedInData()
{
    PersistentStore::save(SIGNED_IN_DATA, false);
}

bool SignInStore::useLocalLogin()
{
    return JsonTruth::isTruthy(PersistentStore::get(USE_LOCAL_LOGIN));
}

void SignInStore::setUseLocalLogin(bool on)
{
    PersistentStore::save(USE_LOCAL_LOGIN, on);
}

bool SignInStore::useFaceBookLogin()
{
    return JsonTruth::isTruthy(PersistentStore::get(USE_FACEBOOK_LOGIN));
}

void SignInStore::setUseFaceBookLogin(bool on)
{
    PersistentStore::save(USE_FACEBOOK_LOGIN, on);
}

std::optional<SignInStore::Credentials> SignInStore::localLogin()
{
    const QJsonValue stored = PersistentStore::get(LOCAL_LOGIN);
    if (!stored.isObject())
        return std::nullopt;
    const QJsonObject o = stored.toObject();
    const QJsonValue uname = o.value(QLatin1String("uname"));
    const QJsonValue pwd = o.value(QLatin1String("pwd"));
    if (!uname.isString() || !pwd.isString() || uname.toString().trimmed().isEmpty() || pwd.toString().isEmpty())
        return std::nullopt;
    return Credentials{uname.toString(), pwd.toString()};
}

void SignInStore::saveLocalLogin(const QString &uname, const QString &pwd)
{
    PersistentStore::save(LOCAL_LOGIN, QJsonObject{{QStringLiteral("uname"), uname}, {QStringLiteral("pwd"), pwd}});
}

void SignInStore::saveFbLoginData(const QJsonObject &record)
{
    PersistentStore::save(FB_LOGIN_DATA, record);
}
