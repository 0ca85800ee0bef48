/*
 * Turns a match record into screen seats by choosing the bottom server seat and walking up from
 * it, wrapping after 3. Occupation is read from ops, but the account ids come from opsinfo.
 */
#include "views/table/SeatMapping.h"

#include "support/JsonRead.h"

#include <QStringList>

SeatMapping SeatMapping::map(const QJsonArray &ops, const QJsonArray &opsinfo, const QString &ownId)
{
    SeatMapping out;
    const int seats = int(std::min<qsizetype>(4, ops.size()));
    auto occupied = [&](int i) { return i >= 0 && i < seats && !JsonRead::id(ops.at(i)).isEmpty(); };

    for (int i = 0; i < seats && out.yourIndex < 0; ++i)
        if (!ownId.isEmpty() && JsonRead::id(ops.at(i)) == ownId)
            out.yourIndex = i;
    out.bottomIndex = out.yourIndex;
    for (int i = 0; i < seats && out.bottomIndex < 0; ++i)
        if (occupied(i))
            out.bottomIndex = i;
    if (out.bottomIndex < 0)
        return out;

    auto place = [&](int position, int server) {
        const QString id = JsonRead::id(opsinfo.at(server).toObject().value(QLatin1String("id")));
        if (id.isEmpty())
            return;
        out.serverSeat[position] = server;
        out.accountIds[position] = id;
    };
    place(0, out.bottomIndex);
    if (ops.size() == 2) {
        // Wraps by four although ops has two entries; occupied rejects the indices between. With
        // bottom 1 it tries 2 and 3, then finds 0.
        for (int k = 1; k <= 3 && out.soloIndex < 0; ++k)
            if (occupied((out.bottomIndex + k) % 4))
                out.soloIndex = (out.bottomIndex + k) % 4;
        if (out.soloIndex >= 0)
            place(2, out.soloIndex);
        return out;
    }
    int next = 1;
    for (int k = 1; k <= 3; ++k) {
        const int x = (out.bottomIndex + k) % 4;
        // Occupied seats close up: with 0, 1 and 3 taken and 1 at the bottom, 3 goes right, 0 goes
        // on top and the left stays empty. next also rises when place finds no account, which
        // leaves that screen seat empty.
        if (occupied(x))
            place(next++, x);
    }
    return out;
}

bool SeatMapping::samePlayers(const QJsonObject &current, const QJsonObject &next)
{
    const QJsonValue a = current.value(QLatin1String("ops")), b = next.value(QLatin1String("ops"));
    if (!a.isArray() || !b.isArray())
        return false;
    const QJsonArray now = a.toArray(), then = b.toArray();
    if (now.size() != then.size())
        return false;
    // Ids are compared without their order, so players who changed seats still count as the same.
    QStringList ids;
    for (const QJsonValue v : then)
        ids << JsonRead::id(v);
    for (const QJsonValue v : now)
        if (!ids.contains(JsonRead::id(v)))
            return false;
    return true;
}
