#pragma once

// Goals of a Google Benchmark executable: the console report as usual, and
// the real time per iteration of each benchmark kept, so that main can hold
// its median over the repetitions against a goal (benchGoalUnder).

#include "BenchGoal.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

class GoalReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                m_ms[run.run_name.function_name].push_back(run.GetAdjustedRealTime() /
                                                           benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e3);
    }

    // The median of the benchmark's runs in milliseconds per iteration; -1
    // when it did not run (filtered out, or an error).
    double medianMs(const std::string &name) const
    {
        const auto it = m_ms.find(name);
        if (it == m_ms.end() || it->second.empty())
            return -1;
        std::vector<double> v = it->second;
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    }

    // Holds the median against the goal; a benchmark that did not run is
    // reported and counts as missed.
    bool under(const std::string &name, const char *what, double goalMs) const
    {
        const double ms = medianMs(name);
        if (ms < 0) {
            std::printf("%s: not measured (goal under %g ms: MISSED)\n", what, goalMs);
            ++benchGoalsMissed();
            return false;
        }
        return benchGoalUnder(what, ms, goalMs);
    }

private:
    std::map<std::string, std::vector<double>> m_ms;
};
