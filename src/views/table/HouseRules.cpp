/*
 * Reads the rules and the current match straight from CData at each call and keeps no copy, so
 * answers follow the latest snapshot. A changed object from current() has no effect until it is
 * passed to store().
 */
#include "views/table/HouseRules.h"

#include "CData.h"
#include "support/JsonRead.h"

QJsonObject HouseRules::current()
{
    return CData::objTableInfo.value(QLatin1String("ti")).toObject();
}

void HouseRules::store(const QJsonObject &rules)
{
    CData::objTableInfo.insert(QStringLiteral("ti"), rules);
}

std::optional<qint64> HouseRules::code(const QJsonObject &rules, const char *key)
{
    return JsonRead::integer(rules.value(QLatin1String(key)));
}

bool HouseRules::playsPot()
{
    // An absent or unreadable code is an empty optional, which does not equal 0.
    return code(current(), "ps") == 0;
}

bool HouseRules::isHost()
{
    const auto &match = CData::models.match.currentMatchObj;
    if (!match)
        return false;
    const QJsonValue host = match->value(QLatin1String("hostid"));
    // The presence test matters: two missing values would compare as equal and make the player
    // host.
    return JsonRead::isPresent(host) && host == CData::userHandshakeData.value(QLatin1String("uid"));
}

double HouseRules::matchPot()
{
    const auto &match = CData::models.match.currentMatchObj;
    return match ? JsonRead::number(match->value(QLatin1String("pv"))).value_or(0) : 0;
}
