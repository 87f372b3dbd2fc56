#include "bench/BenchRatios.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>

namespace Bench {

namespace {

// Shows the usual table and keeps each benchmark's real time per iteration: of a benchmark run several
// times over, the median of its repetitions.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                times[run.run_name.str()] = run.GetAdjustedRealTime(); // reported after the repetitions
            }
            if (run.run_type == Run::RT_Iteration) {
                times[run.benchmark_name()] = run.GetAdjustedRealTime();
                for (const auto& [name, counter] : run.counters) {
                    if (name.starts_with("x_")) {
                        speeds[run.benchmark_name()] = counter.value;
                    }
                }
            }
        }
    }
    std::map<std::string, double> times;
    // Counters named x_...: how many times faster than real time a run went (game time over wall time).
    std::map<std::string, double> speeds;
};

} // namespace

int RunWithRatios(int argc, char** argv, const std::vector<std::pair<std::string, std::string>>& pairs) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nAgainst the bare baseline of the same run:\n");
    for (const auto& [measured, baseline] : pairs) {
        const auto m = reporter.times.find(measured);
        const auto b = reporter.times.find(baseline);
        if (m != reporter.times.end() && b != reporter.times.end() && b->second > 0) {
            const double ratio = m->second / b->second;
            std::printf("  %-32s %8.2fx  %s", measured.c_str(), ratio, baseline.c_str());
            if (ratio > 0 && ratio < 1) {
                std::printf("  (%.1fx faster)", 1 / ratio);
            }
            std::printf("\n");
        }
    }
    if (!reporter.speeds.empty()) {
        std::printf("\nGame time over wall time:\n");
        for (const auto& [name, speed] : reporter.speeds) {
            std::printf("  %-32s %8.1fx  real time\n", name.c_str(), speed);
        }
    }
    benchmark::Shutdown();
    return 0;
}

} // namespace Bench
