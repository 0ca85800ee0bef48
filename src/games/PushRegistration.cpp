#include "games/PushRegistration.h"

#include "CData.h"
#include "Common.h"
#include "Language.h"
#include "VForward.h"
#include "games/DeviceFields.h"
#include "games/OtherGames.h"
#include "games/SignInRecord.h"
#include "games/SignInStore.h"
#include "social/FriendsData.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcPushRegistration, "keldora.pushregistration")

namespace {
QJsonObject baseFields(const QString &version)
{
    QJsonObject fields{{QStringLiteral("version"), version},
                       {QStringLiteral("name"), VForward::getAppName(version)},
                       {QStringLiteral("device_id"), CData::deviceId},
                       {QStringLiteral("token"), CData::pushToken.isEmpty() ? QStringLiteral("") : CData::pushToken},
                       {QStringLiteral("deviceId"), CData::deviceId}};
    DeviceFields::addAndroid(fields);
    return fields;
}
} // namespace

QString PushRegistration::url()
{
    return Language::PUSH_SERVER_URL + QStringLiteral("/game/push_") + Language::APP_ID;
}

QJsonObject PushRegistration::signedInFields(const QString &version)
{
    QJsonObject fields = baseFields(version);
    const QJsonValue stored = SignInStore::signedInData();
    if (stored.isObject()) {
        const QJsonObject record = stored.toObject();
        fields.insert(QStringLiteral("user_id"), SignInRecord::id(record));
        fields.insert(QStringLiteral("username"), record.value(QLatin1String("username")).toString());
    }
    fields.insert(QStringLiteral("games"), OtherGames::getInstance().scanCurrentInstallGames());
    return fields;
}

QJsonObject PushRegistration::signedOutFields(const QString &version)
{
    QJsonObject fields = baseFields(version);
    fields.insert(QStringLiteral("type"), QStringLiteral("signed_out"));
    return fields;
}

void PushRegistration::pushSignedIn(const QString &version)
{
    Common::getHTML(url(), signedInFields(version), [](bool error, const QString &text) {
        if (error || text.isEmpty())
            return;
        if (!applyAnswer(text))
            qCWarning(lcPushRegistration) << "push registration answer is not a JSON object; friends data kept";
    });
}

void PushRegistration::pushSignedOut(const QString &version)
{
    if (!CData::pushToken.isEmpty())
        Common::getHTML(url(), signedOutFields(version), [](bool, const QString &) {});
    if (FriendsData *friends = CData::friendsData)
        friends->forgetPlayer();
}

bool PushRegistration::applyAnswer(const QString &text)
{
    const auto answer = SignInRecord::parse(text);
    if (!answer)
        return false;
    FriendsData *friends = CData::friendsData;
    if (!friends)
        return true;
    const QJsonValue c = answer->value(QLatin1String("c"));
    if (c.isDouble())
        friends->onlineCount = c.toDouble();
    const QJsonValue f = answer->value(QLatin1String("f"));
    if (f.isArray())
        friends->facebookFriends = f.toArray();
    return true;
}
