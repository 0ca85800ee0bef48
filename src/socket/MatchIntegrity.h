#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

class MatchIDA;
class MatchSequencerHost;

// The sequence check of match actions: drops actions of other hands, adopts
// the hand's match id, fetches one or two missing actions with "game history"
// and asks for a full resynchronisation when more are missing. Actions then
// play in order through the current MatchIDA.
class MatchIntegrity : public QObject
{
    Q_OBJECT
public:
    // Re-test delay of a check waiting for the gate.
    static constexpr int GATE_RETEST_MS = 200;
    // "game history" requests for one missing action, retries included.
    static constexpr int HISTORY_ATTEMPTS = 4;
    // `a` of the client's stand-in for an action the server no longer has.
    static constexpr int PLACEHOLDER_ACTION = 10000;

    explicit MatchIntegrity(MatchSequencerHost &host, QObject *parent = nullptr);
    ~MatchIntegrity() override;

    // The match whose actions are sequenced; none adopts the next action's.
    std::optional<QString> match_id;
    // The number of the last action accepted in order; -1 takes the next
    // action's number minus one.
    int ida = 0;

    // Receipt of a pushed "match action" body.
    void onMatchActionReceived(const QJsonValue &body);
    // Runs callback once the check gate is clear.
    void wait(std::function<void()> callback);
    // The sequence check of one action; done runs exactly once when it is over.
    void check(const QJsonObject &action, std::function<void()> done);
    // Starts a new ordered player for a hand.
    void resetMatchIDA2(const std::optional<QString> &matchId, int status, int n, bool keepOld = true);
    // Stops ordered play; checks wait until the next reset.
    void stopMatchIDA();

    MatchIDA *matchIDA() const;
    bool isChecking() const { return integrityChecking; }
    std::optional<QString> oldMatchId() const { return old_match_id; }

    // Body of the "game history" request.
    static QJsonObject gameHistoryBody(const QJsonObject &tableInfo, const std::optional<QString> &matchId,
                                       int ida, const QJsonValue &lox);

    // An action body the sequencing can take: `ida` absent or a whole number
    // from 1, `mid` absent or text. why says what is wrong.
    static bool isWellFormed(const QJsonObject &action, QString *why = nullptr);

private:
    // How a check, or a check of a fetched action inside it, ended.
    enum class Outcome {
        Over,    // accepted, played or ignored
        Resync,  // a resynchronisation was asked; the sequence stays
        Stale,   // sequencing was stopped or reset meanwhile
    };
    using Then = std::function<void(Outcome)>;

    void runCheck(const QJsonObject &action, quint64 generation, Then then);
    void requestForMatchAction(int n, const QJsonObject &action, Then then, int attempt, quint64 generation);
    void onHistoryReply(int n, const QJsonObject &action, Then then, int attempt, quint64 generation,
                        const QJsonObject &reply);
    void askResync();
    bool mayTakeSlot(const QJsonObject &action) const;
    bool isFilled(int n) const;
    bool isCurrent(quint64 generation) const;

    MatchSequencerHost &m_host;
    QPointer<MatchIDA> m_matchIDA;
    bool integrityChecking = true;
    std::optional<QString> old_match_id;
    // The number taken after a reset to -1, until an earlier one shows the guess wrong.
    std::optional<int> m_adopted;
    // Bumped by every stop, so that a check begun before it ends quietly.
    quint64 m_generation = 0;
};
