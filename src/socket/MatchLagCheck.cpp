/*
 * Keeps at most one delayed call alive that reports the match id and the number of the last action
 * accepted in order. Each report arms the next one, so the chain runs until it is killed or a
 * report finds no match id or no table view.
 */
#include "socket/MatchLagCheck.h"

#include "socket/EventBodies.h"
#include "socket/MatchIntegrity.h"
#include "socket/MatchSequencerHost.h"
#include "support/Clock.h"

MatchLagCheck::MatchLagCheck(MatchSequencerHost &host, const MatchIntegrity &integrity, QObject *parent)
    : QObject(parent), m_host(host), m_integrity(integrity)
{
}

void MatchLagCheck::startCheckLag(int seconds)
{
    killCheckLag();
    delayCallOfLag = Clock::callLater(this, seconds * 1000, [this] { checkLag(); }, Clock::Timing::Precise);
}

void MatchLagCheck::killCheckLag()
{
    if (delayCallOfLag) {
        delayCallOfLag->cancel();
        delayCallOfLag = nullptr;
    }
}

bool MatchLagCheck::isPending() const
{
    return delayCallOfLag && delayCallOfLag->isPending();
}

void MatchLagCheck::checkLag()
{
    delayCallOfLag = nullptr;
    // Returning here arms nothing, so reports resume only after another startCheckLag() call.
    if (!m_integrity.match_id || !m_host.hasTableView())
        return;
    const QJsonObject info = m_host.tableInfo();
    const OutgoingEvent e = EventBodies::lagCheck(info.value(QLatin1String("id")), QJsonValue(*m_integrity.match_id),
                                                  m_integrity.ida, info.value(QLatin1String("first")), m_host.lox());
    m_host.sendPrivateEvent(e.name, e.body, {});
    startCheckLag(REPEAT_SECONDS);
}
