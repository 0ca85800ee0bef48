#include "tournament/TournamentRecord.h"

#include "support/JsonRead.h"

#include <QJsonObject>
#include <QJsonValue>

namespace {
// A whole number, a text that holds one, or a truth value as 1 or 0.
qint64 integerOf(const QJsonValue &value)
{
    if (value.isBool())
        return value.toBool() ? 1 : 0;
    return JsonRead::integer(value).value_or(0);
}
} // namespace

std::optional<TournamentRecord> TournamentRecord::fromJson(const QJsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject o = value.toObject();
    TournamentRecord t;
    t._id = JsonRead::id(o.value(QLatin1String("_id")));
    t.n = JsonRead::text(o.value(QLatin1String("n")));
    t.st = JsonRead::text(o.value(QLatin1String("st")));
    t.et = JsonRead::text(o.value(QLatin1String("et")));
    t.ts = int(integerOf(o.value(QLatin1String("ts"))));
    t.cp = integerOf(o.value(QLatin1String("cp")));
    t.rc = integerOf(o.value(QLatin1String("rc")));
    t.isRegister = int(integerOf(o.value(QLatin1String("isRegister"))));
    t.ar = int(integerOf(o.value(QLatin1String("ar"))));
    t.p = JsonRead::text(o.value(QLatin1String("p")));
    return t;
}
