/*
 * Runs callbacks after a delay or at intervals, on real time or on a manual clock that moves only
 * when told to. In real mode each call drives itself with a QTimer. In manual mode it gets no
 * timer and is listed in the shared state, where advance() fires it once due. The mode is read
 * when a call is created, so it must be set beforehand.
 */
#include "support/Clock.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QTimer>
#include <QVector>
#include <algorithm>

namespace {
struct ClockState
{
    bool manual = false;
    qint64 manualNow = 0;
    qint64 epochBase = 0;
    QVector<QPointer<DelayedCall>> calls;
    QElapsedTimer steady;
};

ClockState &state()
{
    static ClockState s = [] {
        ClockState c;
        c.steady.start();
        return c;
    }();
    return s;
}
} // namespace

DelayedCall::DelayedCall(QObject *owner, int ms, bool repeat, bool precise, std::function<void()> fn)
    : QObject(owner), m_fn(std::move(fn)), m_interval(std::max(0, ms)), m_repeat(repeat), m_precise(precise)
{
    m_due = Clock::nowMs() + m_interval;
    if (Clock::isManual()) {
        Clock::track(this);
        return;
    }
    auto *timer = new QTimer(this);
    timer->setSingleShot(!repeat);
    timer->setTimerType(precise ? Qt::PreciseTimer : Qt::CoarseTimer);
    timer->setInterval(m_interval);
    connect(timer, &QTimer::timeout, this, &DelayedCall::fire);
    timer->start();
    m_timer = timer;
}

void DelayedCall::cancel()
{
    m_pending = false;
    if (auto *timer = qobject_cast<QTimer *>(m_timer))
        timer->stop();
    deleteLater();
}

// A one-shot stops being pending before its callback runs. deleteLater() leaves the object in
// existence for a while, so this flag is what keeps advance() from picking it again.
void DelayedCall::fire()
{
    if (!m_pending)
        return;
    if (m_repeat) {
        m_due += m_interval;
    } else {
        m_pending = false;
        deleteLater();
    }
    // The callback may cancel this call or delete its owner.
    auto fn = m_fn;
    // This object may be gone once the callback returns, so no member is touched afterwards.
    fn();
}

qint64 Clock::nowMs()
{
    auto &s = state();
    return s.manual ? s.manualNow : s.steady.elapsed();
}

qint64 Clock::epochMs()
{
    auto &s = state();
    if (s.manual)
        return s.epochBase + s.manualNow;
    return QDateTime::currentMSecsSinceEpoch();
}

DelayedCall *Clock::callLater(QObject *owner, int ms, std::function<void()> fn, Timing timing)
{
    Q_ASSERT(owner);
    return new DelayedCall(owner, ms, false, timing == Timing::Precise, std::move(fn));
}

DelayedCall *Clock::every(QObject *owner, int ms, std::function<void()> fn, Timing timing)
{
    Q_ASSERT(owner);
    // At least 1 ms, since a repeat of 0 would stay due and advance() would never end.
    return new DelayedCall(owner, std::max(1, ms), true, timing == Timing::Precise, std::move(fn));
}

void Clock::setManual(bool manual)
{
    auto &s = state();
    s.manual = manual;
    s.manualNow = 0;
    s.epochBase = QDateTime::currentMSecsSinceEpoch();
    s.calls.clear();
}

bool Clock::isManual()
{
    return state().manual;
}

void Clock::track(DelayedCall *call)
{
    state().calls.append(call);
}

int Clock::pendingCount()
{
    auto &calls = state().calls;
    calls.removeIf([](const QPointer<DelayedCall> &c) { return !c || !c->isPending(); });
    return int(calls.size());
}

// Fires due calls in time order, including those that callbacks add within the span. With a 30 ms
// repeat started at 0, advance(100) fires at 30, 60 and 90, then leaves the clock at 100.
void Clock::advance(qint64 ms)
{
    auto &s = state();
    const qint64 target = s.manualNow + std::max<qint64>(0, ms);
    for (;;) {
        s.calls.removeIf([](const QPointer<DelayedCall> &c) { return !c || !c->isPending(); });
        DelayedCall *next = nullptr;
        // The strict comparison lets the call added first win a tie.
        for (const auto &c : s.calls)
            if (c->dueMs() <= target && (!next || c->dueMs() < next->dueMs()))
                next = c.data();
        if (!next)
            break;
        s.manualNow = std::max(s.manualNow, next->dueMs());
        next->fire();
    }
    s.manualNow = target;
}
