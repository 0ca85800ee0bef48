/*
 * Decides at start whether the saved push token can still be used, and registers the token in use
 * with the push service. A token saved under the running app version is taken over without asking
 * the extension; one saved under a different version becomes CData::oldPushToken, and configure()
 * is asked for a new one. registerToken() saves token and version and asks for the sign-in record,
 * then sendRegistration() sends the request and copies friend data from the answer. Table ids go
 * their own way, from the launch intent or a later event into CData::notificationParameters.
 */
#include "base/Push.h"

#include "CData.h"
#include "Common.h"
#include "Language.h"
#include "VForward.h"
#include "base/PersistentStore.h"
#include "games/SignInStore.h"
#include "platform/PushExtension.h"
#include "social/FriendsData.h"
#include "support/JsonRead.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcPush, "keldora.push")

namespace {
const QString TOKEN_KEY = QStringLiteral("fcm_push_token");
const QString VERSION_KEY = QStringLiteral("app_version");
const QString TABLE_PREFIX = QStringLiteral("tableid_");
} // namespace

Push::Push(QObject *parent) : QObject(parent)
{
    // Stays null unless the stored token is taken over; the isNull() test below relies on that.
    QString current;
    const QString stored = PersistentStore::get(TOKEN_KEY).toString();
    if (!stored.isEmpty()) {
        if (PersistentStore::get(VERSION_KEY).toString() == appVersion())
            current = stored;
        else
            CData::oldPushToken = stored;
    }
    CData::pushToken = current;

    PushExtension *extension = PushExtension::getInstance();
    connect(extension, &PushExtension::status, this, [this](const PushExtensionEvent &event) {
        if (event.type == PushExtensionEvent::TOKEN && m_listensForTokens)
            onPushNotificationToken(event);
        else if (event.type == PushExtensionEvent::TABLE_ID)
            onTableId(event);
    });

    if (current.isNull()) {
        const QString token = extension->configure();
        // Set only after configure() has returned: a token event raised during that call is
        // ignored, because the returned token is handled below.
        m_listensForTokens = true;
        readLaunchTableId();
        // A token event may have registered this same token by now; the comparison prevents a
        // second request.
        if (!token.isEmpty() && token != CData::pushToken) {
            CData::pushToken = token;
            registerToken(token);
        }
    } else {
        readLaunchTableId();
        // Sent again although the token is known, so a registration that failed in an earlier run
        // is repeated here.
        registerToken(current);
    }
}

void Push::readLaunchTableId()
{
    PushExtensionEvent event;
    event.type = PushExtensionEvent::TABLE_ID;
    event.data = PushExtension::getInstance()->getIntentExtra(PushExtensionEvent::TABLE_ID);
    if (!event.data.isEmpty())
        onTableId(event);
}

void Push::onPushNotificationToken(const PushExtensionEvent &event)
{
    if (event.data.isEmpty() || event.data == CData::pushToken)
        return;
    CData::pushToken = event.data;
    registerToken(event.data);
}

void Push::onTableId(const PushExtensionEvent &event)
{
    if (event.data.isEmpty())
        return;
    // Ids come with or without the prefix and end up the same: "42" and "tableid_42" both give
    // "tableid_42".
    const QString key = event.data.startsWith(TABLE_PREFIX) ? event.data : TABLE_PREFIX + event.data;
    CData::notificationParameters = QJsonObject{{QStringLiteral("collapse_key"), key}};
}

QString Push::appVersion()
{
    const QString version = QCoreApplication::applicationVersion();
    return version.isEmpty() ? QStringLiteral(KELDORA_VERSION) : version;
}

QString Push::registrationUrl()
{
    return Language::PUSH_SERVER_URL + QStringLiteral("/game/push_") + Language::APP_ID;
}

void Push::registerToken(const QString &token)
{
    const QString version = appVersion();
    // Both keys are saved together and before the request, because the constructor takes a token
    // over only when the version beside it matches.
    PersistentStore::save(TOKEN_KEY, token);
    PersistentStore::save(VERSION_KEY, version);

    QJsonObject fields{
        {QStringLiteral("version"), version},
        {QStringLiteral("name"), VForward::getAppName(version)},
        {QStringLiteral("token"), token},
        {QStringLiteral("device_id"), CData::deviceId},
        {QStringLiteral("old_token"), CData::oldPushToken},
    };
    // The record may come later, so the callback holds its own copy of the fields and calls a
    // static method, which needs no living Push.
    SignInStore::readSignedInData([fields](const QJsonValue &signedIn) { sendRegistration(fields, signedIn); });
}

void Push::sendRegistration(QJsonObject fields, const QJsonValue &signedIn)
{
    // Without a sign-in record the device is still registered, only without user_id and username.
    if (signedIn.isObject()) {
        const QJsonObject record = signedIn.toObject();
        fields.insert(QStringLiteral("user_id"), JsonRead::text(record.value(QLatin1String("_id"))));
        fields.insert(QStringLiteral("username"), JsonRead::text(record.value(QLatin1String("username"))));
    }

    Common::getHTML(registrationUrl(), fields, [](bool error, const QString &text) {
        if (error || text.isEmpty())
            return;
        QJsonParseError parseError;
        const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &parseError);
        if (parseError.error != QJsonParseError::NoError || !doc.isObject()) {
            qCWarning(lcPush) << "push registration answer is not a JSON object";
            return;
        }
        FriendsData *friends = CData::friendsData;
        if (!friends)
            return;
        const QJsonObject answer = doc.object();
        const QJsonValue c = answer.value(QLatin1String("c"));
        // A missing c or f keeps the old value silently; only a value of the wrong type is logged.
        if (c.isDouble())
            friends->onlineCount = c.toDouble();
        else if (!c.isUndefined())
            qCWarning(lcPush) << "push registration answer: c is not a number";
        const QJsonValue f = answer.value(QLatin1String("f"));
        if (f.isArray())
            friends->facebookFriends = f.toArray();
        else if (!f.isUndefined())
            qCWarning(lcPush) << "push registration answer: f is not a list";
    });
}
