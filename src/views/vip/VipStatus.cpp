/*
 * Turns the vip and new_vip fields of a record into display text and picks the usable exchange
 * offers out of the remote configuration. The functions hold no state, but mark also reads the
 * global remote configuration, so its answer for one record can change when that configuration
 * does.
 */
#include "views/vip/VipStatus.h"

#include "Config.h"
#include "support/JsonRead.h"
#include "support/JsonTruth.h"

namespace VipStatus {

std::optional<QString> mark(const QJsonObject &record)
{
    const QJsonValue vip = record.value(QLatin1String("vip"));
    if (!JsonTruth::isTruthy(Config::REMOTE_CONFIG.value(QLatin1String("vip_enable"))) || vip.isUndefined() ||
        vip.isNull())
        return std::nullopt;
    // The field comes in two shapes: {"vip": {"c": "3"}} and {"vip": "3"} both give the mark 3.
    return vip.isObject() ? JsonRead::text(vip.toObject().value(QLatin1String("c"))) : JsonRead::text(vip);
}

QStringList lines(const QJsonObject &info, const QString &noProtection)
{
    const QJsonValue vipValue = info.value(QLatin1String("vip"));
    const bool hasVip = JsonTruth::isTruthy(vipValue);
    const QJsonObject vip = vipValue.toObject();
    const QString level = QStringLiteral("Cấp VIP hiện tại của quý khách: ") +
                          (hasVip ? JsonRead::text(vip.value(QLatin1String("c"))) : QStringLiteral("Chưa phải là VIP"));
    const QString bonus =
        QStringLiteral("Quyền lợi thưởng bảo VIP: +") +
        (hasVip ? JsonRead::text(vip.value(QLatin1String("per"))) + QLatin1Char('%') : QStringLiteral("0%"));
    const bool kick = hasVip && JsonTruth::isTruthy(vip.value(QLatin1String("kick")));
    const QString protection =
        QStringLiteral("Chống đuổi khỏi chiếu: ") + (kick ? QStringLiteral("Đã có") : noProtection);
    QString points;
    const QJsonValue newVip = info.value(QLatin1String("new_vip"));
    // A current VIP record wins. Without one, points already earned are taken from new_vip, so a
    // player can read "40 Điểm" here while the level line still says there is no VIP.
    if (hasVip)
        points = JsonRead::text(vip.value(QLatin1String("expv"))) + QStringLiteral(" Điểm");
    else if (JsonRead::isPresent(newVip))
        points = JsonRead::text(newVip.toObject().value(QLatin1String("expv"))) + QStringLiteral(" Điểm");
    else
        points = QStringLiteral("0 Điểm");
    return {level, bonus, protection, QStringLiteral("Điểm VIP hiện có: ") + points};
}

QJsonArray offers(const QJsonObject &remoteConfig)
{
    QJsonArray out;
    // Dropping entries shifts positions: in [5, {...}] the object gets index 0, so an index into
    // this result is not an index into the configuration.
    for (const QJsonValue &v : remoteConfig.value(QLatin1String("vip_exchanged")).toArray())
        if (v.isObject())
            out.append(v);
    return out;
}

bool offerOpen(const QJsonObject &offer, double balance)
{
    // An offer whose requirement can't be read as a number stays closed at any balance; a balance
    // equal to the requirement opens it.
    const auto least = JsonRead::number(offer.value(QLatin1String("mimimum_required")));
    return least && balance >= *least;
}

} // namespace VipStatus
