#pragma once

// A benchmark's goals: every judged figure is printed with its goal beside it,
// and main returns benchExitStatus(), which is 1 when any goal was missed.
// Benchmarks are run by hand, never by CI.

#include <cstdio>

inline int &benchGoalsMissed()
{
    static int missed = 0;
    return missed;
}

// Prints "<what>: <value> <unit> (goal under <goal> <unit>: met)" or "... MISSED)".
inline bool benchGoalUnder(const char *what, double value, double goal, const char *unit = "ms")
{
    const bool met = value < goal;
    std::printf("%s: %.2f %s (goal under %g %s: %s)\n", what, value, unit, goal, unit, met ? "met" : "MISSED");
    benchGoalsMissed() += !met;
    return met;
}

// The same for a figure that must reach its goal (a ratio, a rate).
inline bool benchGoalAtLeast(const char *what, double value, double goal, const char *unit = "")
{
    const bool met = value >= goal;
    std::printf("%s: %.2f%s (goal at least %g%s: %s)\n", what, value, unit, goal, unit, met ? "met" : "MISSED");
    benchGoalsMissed() += !met;
    return met;
}

// What main returns: 0 when every goal was met.
inline int benchExitStatus()
{
    const int missed = benchGoalsMissed();
    if (missed)
        std::printf("%d goal%s missed\n", missed, missed == 1 ? "" : "s");
    else
        std::printf("every goal met\n");
    return missed ? 1 : 0;
}
