#include "games/HelloReply.h"

#include "Config.h"
#include "Language.h"
#include "VForward.h"
#include "games/DeviceFields.h"
#include "platform/SocialLogin.h"
#include "support/JsonRead.h"
#include "support/JsonTruth.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <cmath>

Q_LOGGING_CATEGORY(lcHello, "keldora.hello")

namespace {

QJsonObject objectOf(const QJsonObject &answer, const char *key)
{
    const QJsonValue v = answer.value(QLatin1String(key));
    if (!v.isObject() && !v.isUndefined() && !v.isNull())
        qCWarning(lcHello) << "hello answer:" << key << "is not an object; left empty";
    return v.toObject();
}

QJsonArray arrayOf(const QJsonObject &answer, const char *key)
{
    const QJsonValue v = answer.value(QLatin1String(key));
    if (!v.isArray() && !v.isUndefined() && !v.isNull())
        qCWarning(lcHello) << "hello answer:" << key << "is not a list; left empty";
    return v.toArray();
}

} // namespace

HelloReply HelloReply::parse(const QString &text)
{
    HelloReply reply;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        qCWarning(lcHello) << "hello answer is not a JSON object";
        return reply;
    }
    reply.m_json = doc.object();
    const QJsonValue s = reply.m_json.value(QLatin1String("s"));
    const double code = s.isDouble() ? s.toDouble() : -1;
    if (code == 0)
        reply.m_status = reply.hasSettings() ? Status::Ready : Status::Unavailable;
    else if (code == 1)
        reply.m_status = Status::NewVersion;
    else if (code == 2)
        reply.m_status = Status::Maintenance;
    if (code == 0 && !reply.hasSettings())
        qCWarning(lcHello) << "hello answer s 0 carries no config";
    return reply;
}

QString HelloReply::message() const
{
    return JsonRead::text(m_json.value(QLatin1String("message")));
}

bool HelloReply::force() const
{
    return JsonTruth::isTruthy(m_json.value(QLatin1String("force")));
}

std::optional<QUrl> HelloReply::downloadAddress() const
{
    const QJsonValue apk = m_json.value(QLatin1String("apk"));
    if (!apk.isString())
        return std::nullopt;
    const QUrl url(apk.toString().trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        qCWarning(lcHello) << "hello answer: apk is not a web address; not opened";
        return std::nullopt;
    }
    return url;
}

bool HelloReply::hasSettings() const
{
    return m_json.value(QLatin1String("config")).isObject();
}

void HelloReply::apply() const
{
    const QJsonObject &a = m_json;
    Config::PAYMENT = objectOf(a, "payment");
    Config::ANNOUNCEMENTS = arrayOf(a, "announcements");
    Config::REMOTE_CONFIG = objectOf(a, "config");

    const QJsonObject fanPage = Config::REMOTE_CONFIG.value(QLatin1String("fan_page")).toObject();
    const QJsonValue fanId = fanPage.value(QLatin1String("id"));
    if (JsonTruth::isTruthy(fanId)) {
        Language::APP_FB_PAGE_ID = JsonRead::text(fanId);
        Language::APP_FB_PAGE_NAME = JsonRead::text(fanPage.value(QLatin1String("name")));
    }

    Config::REGIONS = arrayOf(a, "regions");
    SocialLogin::instance()->setAppId(JsonRead::text(a.value(QLatin1String("facebook_app_id"))));
    Config::FACEBOOK_URL = a.value(QLatin1String("facebook_login_url"));
    Config::FACEBOOK_APP_URL = a.value(QLatin1String("facebook_app_url"));
    Language::REPORT_ERROR_URL = JsonRead::text(a.value(QLatin1String("report_error_url")));
    Config::FACEBOOK_URL_LOGOUT = a.value(QLatin1String("logout_url"));
    Config::THUMB_URL = JsonRead::text(a.value(QLatin1String("thumb_url")));
    Config::AUTH = a.value(QLatin1String("auth"));
    Config::SR = a.value(QLatin1String("sr"));
}

QJsonObject HelloReply::requestFields(const QString &version)
{
    QJsonObject fields{{QStringLiteral("version"), version}, {QStringLiteral("name"), VForward::getAppName(version)}};
    DeviceFields::add(fields);
    return fields;
}
