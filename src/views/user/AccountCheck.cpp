/*
 * Posts the device and account ids with the kind of change, then turns the reply into an Outcome
 * and an AccountCheckReply. post() hands the raw text to read() unless the request itself failed,
 * and the callback gets both results in one call.
 */
#include "views/user/AccountCheck.h"

#include "CData.h"
#include "Common.h"
#include "Language.h"
#include "support/JsonRead.h"
#include "support/JsonTruth.h"

#include <QJsonDocument>
#include <QJsonObject>

const QString AccountCheck::NETWORK_ERROR = QStringLiteral("Có lỗi mạng, quý khách vui lòng thử lại sau.");

AccountCheck::Outcome AccountCheck::read(const QString &text, AccountCheckReply &reply)
{
    // Clears what an earlier read left, so the early returns below hand back all flags false.
    reply = {};
    if (text.isEmpty())
        return Outcome::Failed;
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8());
    // Valid JSON that is no object, such as "[]", also ends here as Unreadable.
    if (!doc.isObject())
        return Outcome::Unreadable;
    const QJsonObject o = doc.object();
    reply.ok = JsonTruth::isTruthy(o.value(QLatin1String("ok")));
    reply.notified = JsonTruth::isTruthy(o.value(QLatin1String("notified")));
    reply.blocked = JsonTruth::isTruthy(o.value(QLatin1String("blocked")));
    reply.msg = JsonRead::text(o.value(QLatin1String("msg")));
    return Outcome::Answered;
}

void AccountCheck::post(const QString &checkType, Callback callBack)
{
    const QJsonObject fields{
        {QStringLiteral("device_id"), CData::deviceId},
        {QStringLiteral("account_id"), JsonRead::id(CData::userHandshakeData.value(QLatin1String("uid")))},
        {QStringLiteral("check_type"), checkType},
    };
    Common::postHTML(Language::APP_DOMAIN_URL + QStringLiteral("/device/account_check"), fields,
                     [callBack = std::move(callBack)](bool error, const QString &text) {
                         // The reply lives only for this call, so a callback that needs it later
                         // must copy it. On a network error it keeps its defaults.
                         AccountCheckReply reply;
                         const Outcome outcome = error ? Outcome::Failed : read(text, reply);
                         callBack(outcome, reply);
                     });
}
