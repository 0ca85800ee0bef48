#pragma once

#include "views/base/BasicGroup.h"

#include <QPointer>

class DelayedCall;
class Label;
class Picture;

// The online-gift clock: the gift picture with the seconds left under it.
// Counting, the picture is disabled; at the end it is enabled and the label
// reads "Nhận".
class CountDownTimer : public BasicGroup
{
    Q_OBJECT
public:
    static inline const QString READY_TEXT = QStringLiteral("Nhận");

    explicit CountDownTimer(qreal baseSize = 70);

    // Stops a count in progress and counts down from the given seconds.
    void startCountDown(int seconds);
    void stop();
    // The picture can be tapped to claim the gift.
    void setImageEnabled(bool enabled);
    bool isImageEnabled() const { return m_enabled; }
    void showReady();

    // "01:00:05", "01:05", "05"; "" below zero.
    static QString format(int seconds);
    // Shows remainSeconds (made visible); a negative count changes nothing.
    void showTime();

    Picture *timerImage = nullptr;
    Label *timerLabel = nullptr;
    int remainSeconds = 0;

private:
    void tick();

    QPointer<DelayedCall> m_ticks;
    int m_ticksLeft = 0;
    bool m_enabled = true;
};
