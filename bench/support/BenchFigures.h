#pragma once

// What the benchmarks measure with and how they print it.

#include "BenchGoal.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <numeric>
#include <string>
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
    enum class Judged { Median, Percentile95, Average, Worst };

    std::vector<double> ms;
    void add(double v) { ms.push_back(v); }

    double median() const { return at(ms.size() / 2); }
    double percentile95() const { return at(ms.size() * 95 / 100); }
    double worst() const { return at(ms.size() - 1); }
    double average() const { return ms.empty() ? 0 : std::accumulate(ms.begin(), ms.end(), 0.0) / ms.size(); }
    double judged(Judged j) const
    {
        switch (j) {
        case Judged::Median:
            return median();
        case Judged::Percentile95:
            return percentile95();
        case Judged::Average:
            return average();
        case Judged::Worst:
            return worst();
        }
        return median();
    }

    // The figures with the goal beside them; the judged figure must be under it.
    void print(const char *what, double goal, Judged j = Judged::Median) const
    {
        static const char *const names[] = {"median", "95th percentile", "average", "worst"};
        const bool met = !ms.empty() && judged(j) < goal;
        std::printf("%s: %s (goal: %s under %g ms: %s)\n", what, line().c_str(), names[int(j)], goal,
                    met ? "met" : "MISSED");
        benchGoalsMissed() += !met;
        detail();
    }
    // The figures alone, for understanding (the CPU time beside a judged time).
    void show(const char *what) const
    {
        std::printf("%s: %s\n", what, line().c_str());
        detail();
    }

private:
    // BENCH_DETAIL=1: every figure in the order measured.
    void detail() const
    {
        if (!std::getenv("BENCH_DETAIL"))
            return;
        for (size_t i = 0; i < ms.size(); ++i)
            std::printf("%s%.2f", i % 20 ? " " : (i ? "\n    " : "    "), ms[i]);
        std::printf("\n");
    }
    double at(size_t i) const
    {
        if (ms.empty())
            return 0;
        std::vector<double> sorted = ms;
        std::sort(sorted.begin(), sorted.end());
        return sorted[std::min(i, sorted.size() - 1)];
    }
    std::string line() const
    {
        char buf[200];
        std::snprintf(buf, sizeof buf,
                      "median %.2f ms, 95th percentile %.2f ms, average %.2f ms, worst %.2f ms over %zu", median(),
                      percentile95(), average(), worst(), ms.size());
        return buf;
    }
};
