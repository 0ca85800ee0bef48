#pragma once

// Lets tests drive tweens with the manual clock: in manual mode the animation
// framework's time is the clock's time, and tweens move only when a test calls
// Clock::advance. Call after Clock::setManual(true).
class AnimationClock
{
  public:
    static void setManual(bool manual);
    static bool isManual();
};
