#pragma once

#include "views/base/BasicGroup.h"

#include <QPointer>
#include <functional>

class Blink;
class DelayedCall;
class Group;
class Label;
class Picture;

// The seconds clock of the table: the seconds left over a star. A run of n
// seconds shows n down to 0, one a second, blinks while it shows 5, 4 and 3,
// and n + 1 s after its start runs its callback, hides and dispatches
// "timer completed". Hidden while idle.
class UserWaitingTimer : public BasicGroup
{
    Q_OBJECT
public:
    static inline const QString TIMER_COMPLETED = QStringLiteral("timer completed");
    static constexpr qreal BASE_SIZE = 44;
    // The blink starts when the count reaches the first and stops at the second.
    static constexpr int BLINK_FROM = 5;
    static constexpr int BLINK_UNTIL = 2;
    static constexpr int BLINK_FADE_MS = 250;

    UserWaitingTimer();

    // Starts a run, dropping any run in progress. Seconds of 0 or less show
    // the number and never end. The last flag has no effect.
    void startClock(int seconds, std::function<void()> callback = {}, bool playYourTurn = false, bool = false);
    // Ends the run at once: no callback, no event.
    void stopClock();

    bool isRunning() const;
    bool isBlinking() const;

    Picture *starImage = nullptr;
    Label *timeSecondLabel = nullptr;
    // The blink of the star and the number.
    Blink *fader = nullptr;
    // Seconds still to show.
    int duration = 0;

private:
    void tick();
    void showDuration();

    Group *m_face = nullptr;
    QPointer<DelayedCall> m_ticks;
    std::function<void()> m_callback;
    int m_seconds = 0;
    int m_elapsed = 0;
    // Tells a run from the one that replaced it.
    quint64 m_run = 0;
};
