#pragma once

#include <QJsonObject>
#include <optional>

// The house rules `ti` of the current table and who may act on them.
class HouseRules
{
public:
    // CData::objTableInfo's `ti` ({} when there is none).
    static QJsonObject current();
    // Replaces `ti`, keeping the rest of the snapshot.
    static void store(const QJsonObject &rules);
    // A code of the rules: the integer its number or text starts with.
    static std::optional<qint64> code(const QJsonObject &rules, const char *key);
    // The player is the current match's host: `hostid` and the player's
    // `uid` are the same value of the same JSON type.
    static bool isHost();
    // The current match's pot (`pv`), 0 without a match or a number.
    static double matchPot();
    // The table plays the village pot: the rules' `ps` is 0.
    static bool playsPot();
};
