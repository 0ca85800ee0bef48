#pragma once

#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>

class DelayedCall;
class MatchSequencerHost;

// The ordered player of one hand: numbered slots that hold received actions
// and hand the next one, and only that one, to the table.
class MatchIDA : public QObject
{
    Q_OBJECT
public:
    static constexpr int FIRST_IDA = 1;
    // Slots made at once; a longer hand gets more as its numbers come.
    static constexpr int FIRST_SLOTS = 199;
    // Re-test delay while the table is busy.
    static constexpr int BUSY_RETEST_MS = 100;

    struct Slot
    {
        bool valid = false;
        bool processed = false;
        QJsonObject data;
        std::function<void()> callback;
    };

    MatchIDA(MatchSequencerHost &host, int currentIda, QObject *parent = nullptr);

    // Stores the action in its slot and plays what has become next. callback
    // runs at once when the action is not stored (no slot, duplicate),
    // otherwise once it has been played.
    void pushIDA(const QJsonObject &action, std::function<void()> callback);
    // The filled slot of number n, or null.
    const Slot *getIDA(int n) const;
    // Empties slot n when it holds this very action and it has not played.
    void removeIDA(const QJsonObject &action);
    // Plays the next action when it is stored, nothing plays and the table
    // is not busy.
    void processIDA();
    // Drops every slot; an action being played still completes.
    void stop();

    bool isProcessing() const { return processing; }
    bool isWaiting() const { return m_isWaiting; }
    bool isStopped() const { return m_stopped; }
    int currentIda() const { return current_ida; }
    void setCurrentIda(int n) { current_ida = n; }

    // The action's sequence number; none when absent, null or not an
    // integral number.
    static std::optional<int> idaOf(const QJsonObject &action);

private:
    void actionCompleted();

    MatchSequencerHost &m_host;
    int current_ida = 0;
    bool processing = false;
    bool m_isWaiting = false;
    bool m_stopped = false;
    QHash<int, Slot> idaes;
    QPointer<DelayedCall> m_retest;
};
