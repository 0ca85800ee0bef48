#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

// Time and delayed calls for the whole app. In the app they run on Qt timers;
// a test switches the clock to manual mode and moves time with advance(), so
// delays, retries and polls are checked without real waits.
//
// A delayed call belongs to its owner: it is a child QObject of the owner and
// dies with it, so a call never reaches an object that has gone.
//
// Calls run on Qt's coarse timers (within 5 % of their delay) unless asked to
// be precise, as the ones that decide the game are: the lag check, the turn
// clocks and the moves they make.
class DelayedCall : public QObject
{
    Q_OBJECT
public:
    void cancel();
    bool isPending() const { return m_pending; }
    qint64 dueMs() const { return m_due; }
    int intervalMs() const { return m_interval; }
    bool isPrecise() const { return m_precise; }

private:
    friend class Clock;
    DelayedCall(QObject *owner, int ms, bool repeat, bool precise, std::function<void()> fn);
    void fire();

    std::function<void()> m_fn;
    qint64 m_due = 0;
    int m_interval = 0;
    bool m_repeat = false;
    bool m_precise = false;
    bool m_pending = true;
    QObject *m_timer = nullptr;
};

class Clock
{
public:
    enum class Timing { Coarse, Precise };

    // Milliseconds on a steady clock (manual time in manual mode).
    static qint64 nowMs();
    // Wall-clock time in milliseconds since the epoch (shifted by manual time).
    static qint64 epochMs();

    // Runs fn once after ms on the owner's thread; the returned call is owned
    // by owner. A null owner is not allowed.
    static DelayedCall *callLater(QObject *owner, int ms, std::function<void()> fn,
                                  Timing timing = Timing::Coarse);
    // Runs fn every ms until cancelled or the owner dies.
    static DelayedCall *every(QObject *owner, int ms, std::function<void()> fn, Timing timing = Timing::Coarse);

    // Test control.
    static void setManual(bool manual);
    static bool isManual();
    // Moves manual time on by ms, firing due calls in time order.
    static void advance(qint64 ms);
    static int pendingCount();

private:
    friend class DelayedCall;
    static void track(DelayedCall *call);
};
