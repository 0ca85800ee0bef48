#include "tournament/TournamentLists.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {
QList<TournamentRecord> recordsOf(const QJsonValue &list)
{
    QList<TournamentRecord> out;
    const QJsonArray entries = list.toArray();
    out.reserve(entries.size());
    for (const QJsonValue &entry : entries)
        if (std::optional<TournamentRecord> record = TournamentRecord::fromJson(entry))
            out.append(*record);
    return out;
}
} // namespace

TournamentLists TournamentLists::fromJson(const QJsonObject &data)
{
    return {recordsOf(data.value(QLatin1String("np_r"))), recordsOf(data.value(QLatin1String("p_r"))),
            recordsOf(data.value(QLatin1String("r")))};
}
