/*
 * Plays a hand's actions in number order, one at a time. Pushed actions wait in a hash of slots;
 * when the table is free, the slot after current_ida goes to the host, whose completion advances
 * current_ida and looks for the next. An action that arrives early therefore stays put until the
 * numbers before it have played.
 */
#include "socket/MatchIDA.h"

#include "socket/MatchLog.h"
#include "socket/MatchSequencerHost.h"
#include "support/Clock.h"
#include "support/Once.h"

#include <QJsonValue>
#include <cmath>
#include <memory>

MatchIDA::MatchIDA(MatchSequencerHost &host, int currentIda, QObject *parent)
    : QObject(parent), m_host(host), current_ida(currentIda)
{
    idaes.reserve(FIRST_SLOTS);
}

std::optional<int> MatchIDA::idaOf(const QJsonObject &action)
{
    const QJsonValue v = action.value(QLatin1String("ida"));
    if (!v.isDouble())
        return std::nullopt;
    const double d = v.toDouble();
    // The size is bounded before the cast, which is undefined for a double outside int's range;
    // 7.0 gives 7, while 7.5 gives none.
    if (!std::isfinite(d) || d != std::floor(d) || std::fabs(d) > 1e9)
        return std::nullopt;
    return int(d);
}

const MatchIDA::Slot *MatchIDA::getIDA(int n) const
{
    const auto it = idaes.constFind(n);
    return it != idaes.cend() && it->valid ? &*it : nullptr;
}

void MatchIDA::pushIDA(const QJsonObject &action, std::function<void()> callback)
{
    const auto n = idaOf(action);
    if (!n || *n < FIRST_IDA || m_stopped || getIDA(*n)) {
        if (callback)
            callback();
        return;
    }
    Slot *s = &idaes[*n];
    s->valid = true;
    s->processed = false;
    s->data = action;
    s->callback = std::move(callback);
    processIDA();
}

void MatchIDA::removeIDA(const QJsonObject &action)
{
    const auto n = idaOf(action);
    const Slot *s = n ? getIDA(*n) : nullptr;
    // Comparing the whole action spares a different one that took the same number first.
    if (s && !s->processed && s->data == action)
        idaes.remove(*n);
}

void MatchIDA::processIDA()
{
    if (m_stopped)
        return;
    if (m_host.isTableProcessing()) {
        // One timer serves all the calls made while the table is busy.
        if (!m_isWaiting) {
            m_isWaiting = true;
            m_retest = Clock::callLater(this, BUSY_RETEST_MS, [this] {
                m_isWaiting = false;
                processIDA();
            });
        }
        return;
    }
    if (processing)
        return;
    const auto found = idaes.find(current_ida + 1);
    if (found == idaes.end() || !found->valid || found->processed)
        return;
    Slot *next = &*found;

    if (m_retest)
        m_retest->cancel();
    m_isWaiting = false;
    processing = true;
    next->processed = true;

    // Copies, since a push or a stop during the host call can change the hash and leave next
    // dangling.
    const QJsonObject action = next->data;
    auto callback = next->callback;
    QPointer<MatchIDA> self(this);
    // The callback runs before current_ida advances and may destroy this player, hence the guard.
    auto played = [self, callback] {
        if (callback)
            callback();
        if (self)
            self->actionCompleted();
    };
    m_host.onMatchAction(action, once(played, [action] {
                             qCWarning(lcMatchOrder) << "match action completed twice, ignored:" << action;
                         }));
}

// After a stop the number still advances, but processIDA then returns at once.
void MatchIDA::actionCompleted()
{
    ++current_ida;
    processing = false;
    processIDA();
}

void MatchIDA::stop()
{
    m_stopped = true;
    idaes.clear();
    m_isWaiting = false;
    if (m_retest)
        m_retest->cancel();
}
