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

    // Clock::nowMs() when the app went to the background; unset in front.
    static inline std::optional<qint64> inactiveSince;
};
