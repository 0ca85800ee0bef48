#include "tournament/Tournament.h"

#include "CData.h"
#include "Common.h"
#include "support/JsonRead.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcTournament, "keldora.tournament")

namespace {
QString playerId()
{
    return JsonRead::id(CData::userHandshakeData.value(QLatin1String("uid")));
}

QString addressOf(const QString &path)
{
    QString base = Tournament::URL;
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base + path;
}

// The answer's data when it is a JSON object whose status is true.
std::optional<QJsonObject> dataOf(bool error, const QString &text, const char *path)
{
    if (error) {
        qCInfo(lcTournament) << path << "failed";
        return std::nullopt;
    }
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8());
    const QJsonObject answer = doc.object();
    if (!doc.isObject() || answer.value(QLatin1String("status")) != QJsonValue(true)) {
        qCInfo(lcTournament) << path << "answered without a true status";
        return std::nullopt;
    }
    return answer.value(QLatin1String("data")).toObject();
}
} // namespace

void Tournament::pullingTournaments(ListsCallback callback)
{
    const QString aid = playerId();
    if (aid.isEmpty()) {
        callback({});
        return;
    }
    Common::postHTML(addressOf(QStringLiteral("/tournament/list")), {{QStringLiteral("aid"), aid}},
                     [callback = std::move(callback)](bool error, const QString &text) {
                         const std::optional<QJsonObject> data = dataOf(error, text, "/tournament/list");
                         callback(data ? TournamentLists::fromJson(*data) : TournamentLists{});
                     });
}

void Tournament::pullingTournament(const QString &tournamentId, RecordCallback callback)
{
    const QString aid = playerId();
    if (aid.isEmpty()) {
        callback(std::nullopt);
        return;
    }
    Common::postHTML(addressOf(QStringLiteral("/tournament/get")),
                     {{QStringLiteral("aid"), aid}, {QStringLiteral("t_id"), tournamentId}},
                     [callback = std::move(callback)](bool error, const QString &text) {
                         const std::optional<QJsonObject> data = dataOf(error, text, "/tournament/get");
                         std::optional<TournamentRecord> record;
                         for (const QJsonValue &entry : data ? data->value(QLatin1String("r")).toArray() : QJsonArray())
                             if ((record = TournamentRecord::fromJson(entry)))
                                 break;
                         callback(record);
                     });
}
