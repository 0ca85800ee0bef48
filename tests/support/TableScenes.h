#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>

// Match records and running hands as a "table" snapshot carries them, for
// the table's rebuild tests, pictures and benchmark.
namespace TableScenes {

inline QJsonObject player(const QString &id, int status = 0)
{
    return {{"id", id}, {"n", "Tên " + id}, {"av", ""}, {"c", 125000}, {"status", status}};
}

// The players by server seat ("" for an empty seat), the host and s.
inline QJsonObject matchOf(const QStringList &ops, const QString &host, int s = 0, int pv = 0)
{
    QJsonArray list, info;
    for (const QString &id : ops) {
        list.append(id);
        info.append(id.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(player(id)));
    }
    return {{"id", "M1"}, {"s", s}, {"ops", list}, {"opsinfo", info}, {"hostid", host}, {"pv", pv}};
}

inline QJsonArray ids(const QStringList &list)
{
    QJsonArray out;
    for (const QString &id : list)
        out.append(id);
    return out;
}

struct Hand
{
    QJsonObject m;
    QJsonValue acl;
    QJsonValue cl;
    QJsonValue ca;
    int pcc = 0;
};

// A discard pile of the cards, numbered from first on.
inline QJsonArray pileOf(const QStringList &cards, int first)
{
    QJsonArray out;
    for (int k = 0; k < cards.size(); ++k)
        out.append(QJsonObject{{"card_id", cards.at(k)}, {"card_index", first + k}, {"time", first + 4 * k}});
    return out;
}

// A row of taken cards.
inline QJsonArray takenOf(const QStringList &cards)
{
    QJsonArray out;
    for (const QString &id : cards)
        out.append(QJsonObject{{"card_id", id}, {"card_index", 40}});
    return out;
}

// Four players u1, p2, p3, p4: piles of four, six melds, taken rows, u1's
// ten-card hand, u1 to discard. The cards of piles and melds are told apart
// by their numbers; the newest discard is p4's 11_4.
inline Hand runningFourPlayerHand(bool withOwnHand = true)
{
    const auto pile = pileOf;
    const auto taken = takenOf;
    Hand hand;
    hand.m = matchOf({"u1", "p2", "p3", "p4"}, "u1", 5);
    hand.acl = QJsonArray{QJsonObject{{"uid", "u1"},
                                      {"cll", pile({"01_1", "02_3", "05_4", "13_4"}, 1)},
                                      {"ph", QJsonArray{ids({"03_1", "03_2", "03_3"}), ids({"07_4", "08_4", "09_4"})}},
                                      {"cle", taken({"03_3"})}},
                          QJsonObject{{"uid", "p2"},
                                      {"cll", pile({"02_1", "06_1", "13_1", "05_1"}, 2)},
                                      {"ph", QJsonArray{ids({"11_1", "11_2", "11_3"})}},
                                      {"cle", taken({"11_3", "13_2"})}},
                          QJsonObject{{"uid", "p3"},
                                      {"cll", pile({"07_1", "09_2", "10_2", "13_3"}, 3)},
                                      {"ph", QJsonArray{ids({"04_2", "05_2", "06_2"})}},
                                      {"cle", taken({"06_2"})}},
                          QJsonObject{{"uid", "p4"},
                                      {"cll", pile({"01_3", "04_4", "07_2", "11_4"}, 4)},
                                      {"ph", QJsonArray{ids({"12_1", "12_3", "12_4"}), ids({"08_1", "09_1", "10_1"})}},
                                      {"cle", taken({"10_3"})}}};
    if (withOwnHand)
        hand.cl =
            QJsonObject{{"fcl", ids({"01_4", "02_4", "04_1", "04_3", "05_3", "06_3", "06_4", "07_3", "08_2", "08_3"})},
                        {"ecl", QJsonArray()}};
    hand.ca = QJsonObject{{"a", 11}, {"naid", "u1"}, {"time", 25000}, {"subInfo", QJsonObject{{"eat", false}}}};
    hand.pcc = 5;
    return hand;
}

} // namespace TableScenes
