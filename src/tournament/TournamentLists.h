#pragma once

#include "tournament/TournamentRecord.h"

#include <QList>

class QJsonObject;

// The tournament lists: not yet started, running and past.
struct TournamentLists
{
    QList<TournamentRecord> np_r;
    QList<TournamentRecord> p_r;
    QList<TournamentRecord> r;

    // A list that data lacks is empty; an entry that is not an object is skipped.
    static TournamentLists fromJson(const QJsonObject &data);

    bool isEmpty() const { return np_r.isEmpty() && p_r.isEmpty() && r.isEmpty(); }
    bool operator==(const TournamentLists &) const = default;
};
