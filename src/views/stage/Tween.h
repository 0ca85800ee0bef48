#pragma once

#include <QEasingCurve>
#include <QVariantMap>

class QAbstractAnimation;
class QObject;

// Tweens of display properties ("x", "y", "pos", "alpha", "scale",
// "rotation", "width", "height"). A tween belongs to its target and dies with
// it; it deletes itself when it ends. A new tween of a property stops the
// target's older one of that property.
class Tween
{
  public:
    // Moves each property from its current value to the one given, over ms,
    // after delayMs. Starts at once.
    static QAbstractAnimation *to(QObject *target, const QVariantMap &values, int ms,
                                  const QEasingCurve &easing = QEasingCurve::OutQuad, int delayMs = 0);
    // Stops the target's tweens where they are.
    static void stopAll(QObject *target);
    // Jumps the target's tweens to their ends, which runs what follows them.
    static void finishAll(QObject *target);
    // Running or waiting to start.
    static int runningCount(QObject *target);

  private:
    static void startPending(QAbstractAnimation *a);
    static void registerNow();
};
