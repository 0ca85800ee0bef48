#include "games/SignInStore.h"

#include "base/PersistentStore.h"
#include "support/JsonTruth.h"

namespace {
void forgetSignOut()
{
    if (SignInStore::isSignedOut())
        PersistentStore::save(SignInStore::SIGNED_OUT, QJsonValue(QJsonValue::Undefined));
}

std::optional<SignInStore::Credentials> credentialsOf(const QJsonValue &stored)
{
    if (!stored.isObject())
        return std::nullopt;
    const QJsonObject o = stored.toObject();
    const QJsonValue uname = o.value(QLatin1String("uname"));
    const QJsonValue pwd = o.value(QLatin1String("pwd"));
    if (!uname.isString() || !pwd.isString() || uname.toString().trimmed().isEmpty() || pwd.toString().isEmpty())
        return std::nullopt;
    return SignInStore::Credentials{uname.toString(), pwd.toString()};
}
} // namespace

QJsonValue SignInStore::signedInData()
{
    return PersistentStore::get(SIGNED_IN_DATA);
}

void SignInStore::readSignedInData(std::function<void(const QJsonValue &)> done)
{
    if (isSignedOut()) {
        clearSignedInData();
        done(QJsonValue(false));
        return;
    }
    PersistentStore::read(SIGNED_IN_DATA, std::move(done));
}

void SignInStore::saveSignedInData(const QJsonObject &record)
{
    PersistentStore::save(SIGNED_IN_DATA, record, forgetSignOut);
}

void SignInStore::clearSignedInData()
{
    if (!isSignedOut())
        PersistentStore::save(SIGNED_OUT, true);
    PersistentStore::save(SIGNED_IN_DATA, false, forgetSignOut);
}

bool SignInStore::isSignedOut()
{
    return JsonTruth::isTruthy(PersistentStore::get(SIGNED_OUT));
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
    return credentialsOf(PersistentStore::get(LOCAL_LOGIN));
}

void SignInStore::readLocalLogin(std::function<void(const std::optional<Credentials> &)> done)
{
    PersistentStore::read(LOCAL_LOGIN,
                          [done = std::move(done)](const QJsonValue &stored) { done(credentialsOf(stored)); });
}

void SignInStore::saveLocalLogin(const QString &uname, const QString &pwd)
{
    PersistentStore::save(LOCAL_LOGIN, QJsonObject{{QStringLiteral("uname"), uname}, {QStringLiteral("pwd"), pwd}});
}

void SignInStore::saveFbLoginData(const QJsonObject &record)
{
    PersistentStore::save(FB_LOGIN_DATA, record);
}
