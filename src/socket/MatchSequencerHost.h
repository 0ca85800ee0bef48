#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <functional>
#include <optional>

// What the match sequencing needs from the server-link hub. The hub
// implements it; tests fake it.
class MatchSequencerHost
{
public:
    using Reply = std::function<void(const QJsonObject &)>;

    virtual ~MatchSequencerHost() = default;

    // Sends an event by name: a request when reply is set (the answer body
    // reaches it), else a notification.
    virtual void sendPrivateEvent(const QString &name, const QJsonObject &body, Reply reply) = 0;
    // The table-busy flag: while set no action starts.
    virtual bool isTableProcessing() const = 0;
    // Plays one action on the table; completion is to be called exactly once.
    virtual void onMatchAction(const QJsonObject &action, std::function<void()> completion) = 0;
    // A table screen exists.
    virtual bool hasTableView() const = 0;
    // The current table record (`id`, `first` ...).
    virtual QJsonObject tableInfo() const = 0;
    // The table id of the place record, or null when there is none.
    virtual QJsonValue lox() const = 0;
    // The id of the table's current match, when one is shown.
    virtual std::optional<QString> currentMatchId() const = 0;
    // The next table snapshot at the local number is applied, not dropped as
    // already played.
    virtual void setForceUpdateTable() = 0;
};
