#pragma once

#include "Language.h"
#include "tournament/TournamentLists.h"

#include <QObject>
#include <functional>
#include <optional>

// The client of the tournament web service: the lists and one tournament's
// record for the signed-in player. Each call calls back exactly once; before
// a handshake it sends nothing, and every failure gives the empty value.
class Tournament : public QObject
{
    Q_OBJECT
public:
    using ListsCallback = std::function<void(const TournamentLists &lists)>;
    // The tournament's record, or none (the empty answer).
    using RecordCallback = std::function<void(const std::optional<TournamentRecord> &record)>;

    explicit Tournament(QObject *parent = nullptr) : QObject(parent) {}

    // Base address of the service; follows the setting.
    static inline QString &URL = Language::TOURNAMENT_URL;

    // Virtual so that screen tests can answer in the service's place.
    virtual void pullingTournaments(ListsCallback callback);
    virtual void pullingTournament(const QString &tournamentId, RecordCallback callback);
};
