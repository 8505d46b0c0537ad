#pragma once
// Console reporter that keeps the mean real time per iteration of every run, so a benchmark's
// main can print the ratio of two runs measured in the same process.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

namespace InkBench {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration && r.iterations > 0) m_times[r.run_name.function_name + (r.run_name.args.empty() ? "" : "/" + r.run_name.args)] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    /// Time of run over time of reference (names as "BM_Name" or "BM_Name/arg"), or a negative number when either is missing.
    double Ratio(const std::string& run, const std::string& reference) const {
        auto a = m_times.find(run), b = m_times.find(reference);
        if (a == m_times.end() || b == m_times.end() || !(b->second > 0.0)) return -1.0;
        return a->second / b->second;
    }

private:
    std::map<std::string, double> m_times;
};

/// A ratio a benchmark's main prints after the runs: run time over reference time, beside its goal.
struct RatioGoal {
    const char* run;
    const char* reference;
    const char* label;
    double goal;
};

/// The whole main of a benchmark that reports ratios of its runs.
inline int RunWithRatios(int argc, char** argv, std::initializer_list<RatioGoal> ratios) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const RatioGoal& g : ratios)
        if (double r = reporter.Ratio(g.run, g.reference); r > 0.0)
            std::printf("%s: %.3f (goal <= %.2f)\n", g.label, r, g.goal);
    benchmark::Shutdown();
    return 0;
}

}  // namespace InkBench
