#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <array>

// Which player of a match record sits on which of the four screen seats:
// 0 bottom (the player, or for a spectator the first occupied server seat),
// 1 right, 2 top, 3 left. Server seats are the indices of `ops`.
struct SeatMapping
{
    // The player's server seat, -1 when watching.
    int yourIndex = -1;
    // The server seat shown at the bottom, -1 when nobody is named.
    int bottomIndex = -1;
    // The opponent's server seat shown on top when two play, else -1.
    int soloIndex = -1;
    // The server seat drawn on each screen seat, -1 for an empty one. A seat
    // whose player record is missing or names no account stays empty.
    std::array<int, 4> serverSeat{-1, -1, -1, -1};
    // The account id on each screen seat, "" for an empty one.
    std::array<QString, 4> accountIds;

    bool isSpectator() const { return yourIndex < 0; }

    // ops: account ids by server seat ("" or a missing entry is an empty
    // seat; only the first four count); opsinfo: the player records, index
    // as ops; ownId: the player's account id.
    static SeatMapping map(const QJsonArray &ops, const QJsonArray &opsinfo, const QString &ownId);

    // The same players in two match records: both have ops of one length,
    // and every entry of the first is in the second (order aside).
    static bool samePlayers(const QJsonObject &current, const QJsonObject &next);
};
