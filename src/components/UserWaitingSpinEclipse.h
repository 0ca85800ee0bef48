#pragma once

#include "views/base/BasicGroup.h"

#include <QPointer>
#include <QVector>
#include <functional>

class Blink;
class DelayedCall;
class Group;
class QPropertyAnimation;
class SpinRing;

// The turn ring around a seat's avatar: two half-rings under a turning
// half-disc mask. A run of n seconds sweeps the mask once round over n + 2 s,
// steps the colour from green through yellow to red in 100 steps over n s,
// blinks the left half from step 40 to step 10, and at the end of the sweep
// runs its callback; the ring then stays until stopped. Hidden while idle.
class UserWaitingSpinEclipse : public BasicGroup
{
    Q_OBJECT
public:
    static constexpr qreal BASE_SIZE = 90;
    static constexpr int STEPS = 100;
    static constexpr int BLINK_FROM_STEP = 40;
    static constexpr int BLINK_UNTIL_STEP = 10;
    // The sweep outlasts the colour steps by this much.
    static constexpr int SWEEP_EXTRA_MS = 2000;
    static constexpr int BLINK_FADE_MS = 200;

    UserWaitingSpinEclipse();

    // A fresh ring: no callback, the gradient built, no blink, the colour of
    // step 100, both halves hidden and unmasked.
    void sdInit();
    // Starts a run, dropping any run in progress; seconds of 0 or less leave
    // the ring shown and never end.
    void startClock(int seconds, std::function<void()> callback = {});
    void stopClock();

    // The gradient's colour at a step from 0 (red) to 100 (green).
    static quint32 gradientColor(int step);
    bool isBlinking() const;
    bool isSweeping() const;
    // The mask's turn as a rotation reads: between -180 and 180 degrees.
    qreal maskRotation() const;
    bool isRightHalfShown() const;
    bool isLeftHalfShown() const;
    bool isRightHalfMasked() const;
    bool isLeftHalfMasked() const;

    // The turning mask: a half-disc round the centre, never drawn itself.
    Group *timerMask = nullptr;
    SpinRing *timerMaskStroke = nullptr;
    Group *eclipse_right = nullptr;
    Group *eclipse_left = nullptr;
    quint32 fillColorRight = 0;
    quint32 fillColorLeft = 0;
    Blink *fader = nullptr;
    int duration = 0;
    int step = STEPS;

private:
    void colourStep();
    void setHalfColours(quint32 rgb);
    void sweepMoved();
    void endOfSweep();
    // Stops the sweep, the colour steps and the end, and puts the mask back.
    void haltRun();

    SpinRing *m_rightRing = nullptr;
    SpinRing *m_leftRing = nullptr;
    QPropertyAnimation *m_sweep = nullptr;
    QPointer<DelayedCall> m_steps;
    QPointer<DelayedCall> m_end;
    std::function<void()> m_callback;
    QVector<quint32> m_gradient;
};
