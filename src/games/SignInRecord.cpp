#include "games/SignInRecord.h"

#include "support/JsonTruth.h"

#include <QJsonDocument>
#include <QJsonValue>
#include <cmath>

std::optional<QJsonObject> SignInRecord::parse(const QString &text)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    return doc.object();
}

bool SignInRecord::isSuccess(const QJsonObject &record)
{
    return JsonTruth::isTruthy(record.value(QLatin1String("status")));
}

bool SignInRecord::isUsable(const QJsonValue &record)
{
    if (!record.isObject())
        return false;
    const QJsonObject o = record.toObject();
    return !id(o).isEmpty() && JsonTruth::isTruthy(o.value(QLatin1String("access_token")));
}

QString SignInRecord::id(const QJsonObject &record)
{
    const QJsonValue v = record.value(QLatin1String("_id"));
    if (v.isString())
        return v.toString();
    if (v.isDouble()) {
        const double d = v.toDouble();
        if (std::isfinite(d) && d == std::trunc(d))
            return QString::number(qint64(d));
        return QString::number(d);
    }
    return QString();
}

QString SignInRecord::error(const QJsonObject &record, const QString &fallback)
{
    const QJsonValue v = record.value(QLatin1String("error"));
    if (v.isString() && !v.toString().isEmpty())
        return v.toString();
    return fallback;
}
