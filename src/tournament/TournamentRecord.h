#pragma once

#include <QString>
#include <optional>

class QJsonValue;

// One tournament as the tournament service gives it to the asking player.
struct TournamentRecord
{
    enum State { NotStarted = 0, Running = 1, Finished = 2, Cancelled = 3 };

    QString _id;
    QString n;
    // Start and end times, shown as they come; et only for a finished one.
    QString st;
    QString et;
    int ts = NotStarted;
    // Registered players.
    qint64 cp = 0;
    // Entry fee in Bảo; 0 is free.
    qint64 rc = 0;
    // 1 when the asking player is registered.
    int isRegister = 0;
    // 1 when the asking player may register or unregister now.
    int ar = 0;
    // Rules and prizes.
    QString p;

    // None for a value that is not an object.
    static std::optional<TournamentRecord> fromJson(const QJsonValue &value);

    bool operator==(const TournamentRecord &) const = default;
};
