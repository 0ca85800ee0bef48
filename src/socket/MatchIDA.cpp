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
}

std::optional<int> MatchIDA::idaOf(const QJsonObject &action)
{
    const QJsonValue v = action.value(QLatin1String("ida"));
    if (!v.isDouble())
        return std::nullopt;
    const double d = v.toDouble();
    if (!std::isfinite(d) || d != std::floor(d) || std::fabs(d) > 1e9)
        return std::nullopt;
    return int(d);
}

MatchIDA::Slot *MatchIDA::slot(int n)
{
    if (n < FIRST_IDA || n > LAST_IDA)
        return nullptr;
    return &idaes[size_t(n - FIRST_IDA)];
}

const MatchIDA::Slot *MatchIDA::getIDA(int n) const
{
    if (n < FIRST_IDA || n > LAST_IDA)
        return nullptr;
    const Slot &s = idaes[size_t(n - FIRST_IDA)];
    return s.valid ? &s : nullptr;
}

void MatchIDA::pushIDA(const QJsonObject &action, std::function<void()> callback)
{
    const auto n = idaOf(action);
    Slot *s = n ? slot(*n) : nullptr;
    if (!s || s->valid || m_stopped) {
        if (callback)
            callback();
        return;
    }
    s->valid = true;
    s->processed = false;
    s->data = action;
    s->callback = std::move(callback);
    processIDA();
}

void MatchIDA::removeIDA(const QJsonObject &action)
{
    const auto n = idaOf(action);
    Slot *s = n ? slot(*n) : nullptr;
    if (s && s->valid && !s->processed && s->data == action)
        *s = Slot{};
}

void MatchIDA::processIDA()
{
    if (m_stopped)
        return;
    if (m_host.isTableProcessing()) {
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
    Slot *next = slot(current_ida + 1);
    if (!next || !next->valid || next->processed)
        return;

    if (m_retest)
        m_retest->cancel();
    m_isWaiting = false;
    processing = true;
    next->processed = true;

    const QJsonObject action = next->data;
    auto callback = next->callback;
    QPointer<MatchIDA> self(this);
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

void MatchIDA::actionCompleted()
{
    ++current_ida;
    processing = false;
    processIDA();
}

void MatchIDA::stop()
{
    m_stopped = true;
    idaes.fill(Slot{});
    m_isWaiting = false;
    if (m_retest)
        m_retest->cancel();
}
