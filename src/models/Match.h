#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <optional>

// The player's place in the current match.
class Match
{
public:
    // The server's match record of the current table (id, s, ops, opsinfo,
    // hostid, winid, pv, st, kq) plus the client's own `status`; none until
    // the table shows a match.
    std::optional<QJsonObject> currentMatchObj;
    // The player's own cards: fcl in the hand, ecl taken from discards.
    QJsonObject cardList{{"fcl", QJsonArray()}, {"ecl", QJsonArray()}};
    // Account id at each screen position: 0 bottom, 1 right, 2 top, 3 left; "" for nobody.
    QStringList accountPositions;
    // Index in ops of the player (-1 when watching), of the seat shown at the
    // bottom, and of the opponent at the top when two play.
    int yourIndex = -1;
    int bottomIndex = -1;
    int soloIndex = -1;
    // Card picked in the hand, "" for none.
    QString selectedCardId;
    // Chosen Ù bet categories, "-" + name + ";" each.
    QString cuocU;

    // First screen position 0 to 3 that shows the account, else -1.
    int getPositionIndexById(const QString &id) const;
    // The account's coins `c` in the match record's seat list, so that a
    // later redraw of its seat shows this amount.
    void setSeatCoins(const QString &id, const QJsonValue &amount);
};
