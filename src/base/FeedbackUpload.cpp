/*
 * Builds the form fields of a feedback message and posts them, turning the service's answer into
 * one accepted flag. Callers pass the result of fields() to send(), whose callback runs when the
 * request has ended.
 */
#include "base/FeedbackUpload.h"

#include "CData.h"
#include "Common.h"
#include "Config.h"
#include "Language.h"

#include <QJsonDocument>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcFeedback, "keldora.feedback")

const QString FeedbackUpload::PLACEHOLDER_IMAGE =
    QStringLiteral("data:image/png;base64,"
                   "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR4AWP4//8/AwAI/AL+VeojUgAAAABJRU5ErkJggg==");

QJsonObject FeedbackUpload::fields(const QString &description, const QString &base64Image)
{
    // Without a "uid" in the handshake data the value is undefined, and QJsonObject then leaves
    // account_id out.
    return {
        {QStringLiteral("key"), Config::FB_KEY},
        {QStringLiteral("type"), PLAYER_FEEDBACK},
        {QStringLiteral("account_id"), CData::userHandshakeData.value(QStringLiteral("uid"))},
        {QStringLiteral("feedback_description"), description},
        {QStringLiteral("base64_image"), base64Image},
    };
}

void FeedbackUpload::send(const QJsonObject &fields, std::function<void(bool accepted)> done)
{
    Common::postHTML(Language::REPORT_ERROR_URL, fields, [done = std::move(done)](bool error, const QString &answer) {
        // The service answers {status: false, error} when it refuses.
        const QJsonDocument doc = QJsonDocument::fromJson(answer.toUtf8());
        const QJsonValue status = doc.object().value(QStringLiteral("status"));
        // Only a boolean false refuses. An answer that is not JSON, or has no status, counts as
        // accepted if the request itself succeeded.
        const bool refused = doc.isObject() && status.isBool() && !status.toBool();
        if (error || refused)
            qCInfo(lcFeedback) << "feedback not taken";
        if (done)
            done(!error && !refused);
    });
}
