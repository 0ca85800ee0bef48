#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <functional>

class Dialog;
class MatchIntegrity;
class MatchLagCheck;
class MatchSequencerHost;
class SocketLogic;
class PrivateEvent;

// The table side of the server link: what the hub keeps about the table
// screen (the busy flag, the forced update, a running hand change, the epoch
// of the table shown, the lag check) and what the table pushes do with it.
// The hub owns it, as it owns the match sequencing, and forwards to it; the
// table screen is changed only through its own operations.
class TableSession : public QObject
{
    Q_OBJECT
public:
    // Re-test delay while waiting for a table screen.
    static constexpr int TABLE_WAIT_MS = 300;
    // Re-test delays of a snapshot while an action plays, and of a second
    // "match changed" while one is applied.
    static constexpr int SNAPSHOT_RETRY_MS = 500;
    static constexpr int MATCH_CHANGED_RETRY_MS = 200;

    // The ways off the table. Every one stops the match sequencing and
    // forgets its match id, hides the table's chat input, forgets the table
    // screen, the lag check and the friend notices.
    enum class Leave {
        // The server removed the player ("table get out"): the current
        // screen's name is cleared too, and a rebuild in flight ends quietly.
        Removed,
        // A teardown of the session (push-out, idle logout, sign-out): the
        // first screen already shows and keeps its name.
        Teardown,
        // The tournament's end: as Removed, but a rebuild in flight still
        // ends. The tournament's end does not touch the busy flag, so a
        // rebuild in flight must free its own hold: ending it quietly there
        // would leave the hub busy for good. The table clears its cloth.
        TourEnded,
        // The player's own leave, answered: as Removed; the table clears its
        // cloth and the reply's events are replayed while the table screen
        // is still known.
        Left,
    };

    TableSession(SocketLogic &hub, MatchSequencerHost &host, MatchIntegrity &integrity, QObject *parent = nullptr);
    ~TableSession() override;

    void setTableProcessing(bool processing) { m_processing = processing; }
    bool isTableProcessing() const { return m_processing; }
    void setForceUpdateTable(bool force) { m_forceUpdate = force; }
    bool isForceUpdateTable() const { return m_forceUpdate; }
    bool isMatchChanging() const { return m_matchChanging; }

    void startCheckLag(int seconds);
    void killCheckLag();
    bool isCheckLagPending() const;
    // Runs callback once a table screen exists, testing every 0.3 s.
    void wait(std::function<void()> callback);

    // Snapshots open, rebuild or drop the table screen.
    void onTable(const PrivateEvent &event);
    void onTableTour(const PrivateEvent &event);
    void onTableTourEnter(const PrivateEvent &event);
    void onMatchChanged(const PrivateEvent &event);
    void onTableGetOut(const PrivateEvent &event);
    void onTableChanged(const PrivateEvent &event);
    void onTableInformation(const PrivateEvent &event);
    void onTableInformationUpdated(const PrivateEvent &event);

    // The one road off the table. False when an event of replay took the
    // player off the table by its own road first.
    bool leaveTable(Leave how, const QJsonArray &replay = {});
    // After a leave: back to the rooms screen the table came from, else to a
    // new one of the lobby's region, sliding in from the left.
    static void backToRooms(bool roomsShown);

    // The table's part of the table-side pushes; each does nothing without a
    // table screen. A pot ("0") or a seated player's amount, with its texts.
    void applyMoneyChange(const QString &id, const QJsonValue &amount, const QJsonArray &texts);
    // The seat draw {m, cards}.
    void seatDraw(const QJsonObject &draw);
    // The lock state {ls, lp} into the table rules, and onto the header.
    void lockStateChanged(const QJsonObject &lock);
    // The score recorder: started (with the "event score" body) or stopped;
    // refused with the server's text; scores after a hand.
    void scoreRecording(bool on, const QJsonObject &body);
    void scoreRefused(const QString &error);
    void scoreChanged(const QJsonArray &changes);

private:
    void applyTableSnapshot(const QJsonObject &body, bool tour);
    bool isCurrent(quint64 session, quint64 epoch) const;

    SocketLogic &m_hub;
    MatchIntegrity &m_integrity;
    MatchLagCheck *m_lagCheck = nullptr;
    bool m_processing = false;
    bool m_forceUpdate = false;
    bool m_matchChanging = false;
    // Bumped by every applied snapshot and by the roads off the table that
    // end a rebuild in flight: a rebuild begun before it ends quietly.
    quint64 m_epoch = 0;
    // The tournament question open at a table, and the newest tournament
    // table that its OK takes.
    QPointer<Dialog> m_tourQuestion;
    QJsonValue m_tourTable;
};
