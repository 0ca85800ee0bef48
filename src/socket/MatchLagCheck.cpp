#include "socket/MatchLagCheck.h"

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
    delayCallOfLag = Clock::callLater(this, seconds * 1000, [this] { checkLag(); });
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
    if (!m_integrity.match_id || !m_host.hasTableView())
        return;
    m_host.sendPrivateEvent(QStringLiteral("table event"),
                            MatchIntegrity::lagCheckBody(m_host.tableInfo(), m_integrity.match_id,
                                                         m_integrity.ida, m_host.lox()),
                            {});
    startCheckLag(REPEAT_SECONDS);
}
