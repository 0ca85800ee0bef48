#pragma once

// What the benchmarks measure with and how they print it.

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

// This thread's CPU time: what a frame costs without the waits of a busy machine.
inline double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Times in milliseconds, printed as their median, 95th percentile and worst.
struct Figures
{
    std::vector<double> ms;
    void add(double v) { ms.push_back(v); }
    void print(const char *what, double goal)
    {
        std::sort(ms.begin(), ms.end());
        std::printf("%s: median %.2f ms, 95th percentile %.2f ms, worst %.2f ms over %zu (goal under %.0f ms)\n", what,
                    ms[ms.size() / 2], ms[ms.size() * 95 / 100], ms.back(), ms.size(), goal);
    }
};
