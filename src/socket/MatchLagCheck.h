#pragma once

#include <QObject>
#include <QPointer>

class DelayedCall;
class MatchIntegrity;
class MatchSequencerHost;

// The lag check: while a hand runs at the table, reports the match id and the
// last number played in order ("table event" LAG_CHECK), first some seconds
// after the latest action started, then every 5 s.
class MatchLagCheck : public QObject
{
    Q_OBJECT
public:
    // Delay armed by each played action.
    static constexpr int ACTION_SECONDS = 13;
    // Delay between the following reports.
    static constexpr int REPEAT_SECONDS = 5;

    MatchLagCheck(MatchSequencerHost &host, const MatchIntegrity &integrity, QObject *parent = nullptr);

    // Arms the check after seconds, replacing a pending one.
    void startCheckLag(int seconds);
    // Cancels the pending check.
    void killCheckLag();
    bool isPending() const;

private:
    void checkLag();

    MatchSequencerHost &m_host;
    const MatchIntegrity &m_integrity;
    QPointer<DelayedCall> delayCallOfLag;
};
