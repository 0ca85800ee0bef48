/*
 * Looks up and edits per-account data of the match: a seat's screen position and its coins.
 */
#include "models/Match.h"

#include "support/JsonRead.h"

int Match::getPositionIndexById(const QString &id) const
{
    const int n = std::min<int>(4, int(accountPositions.size()));
    for (int i = 0; i < n; ++i)
        if (accountPositions.at(i) == id)
            return i;
    return -1;
}

void Match::setSeatCoins(const QString &id, const QJsonValue &amount)
{
    if (!currentMatchObj || id.isEmpty())
        return;
    // QJsonArray and QJsonObject are copied out by value, so the entry goes back into the array
    // and the array into the record; otherwise the new amount would be lost.
    QJsonArray opsinfo = currentMatchObj->value(QLatin1String("opsinfo")).toArray();
    for (qsizetype i = 0; i < opsinfo.size(); ++i) {
        QJsonObject entry = opsinfo.at(i).toObject();
        if (JsonRead::id(entry.value(QLatin1String("id"))) != id)
            continue;
        entry.insert(QStringLiteral("c"), amount);
        opsinfo.replace(i, entry);
    }
    currentMatchObj->insert(QStringLiteral("opsinfo"), opsinfo);
}
