#pragma once

#include <QtGlobal>
#include <optional>

// The watch that leaves the table when the app stays in the background too
// long. The application object tells it each time the app goes to the
// background and comes back.
class AutoLeftTable
{
public:
    // The app is in front again: the background time is forgotten.
    static void onAppActive();
    // The app went to the background now.
    static void onAppInActive();

    // A move made by the player (true) or by a turn clock (false); the clock's
    // moves are counted while they come one after another.
    static void applyAction(bool byPlayer) { autoActionCount = byPlayer ? 0 : autoActionCount + 1; }
    static inline int autoActionCount = 0;

    // Clock::nowMs() when the app went to the background; unset in front.
    static inline std::optional<qint64> inactiveSince;
};
