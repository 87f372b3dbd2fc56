// Cold starts of the real game, each a child process on a fresh data folder, against a bare process doing the
// least the platform must do (bench/BareStart.cpp), in the same run:
// - headless: `korvane --headless --bot --bot-levels 1`; the baseline starts and ends;
// - windowed (when a display is there, e.g. under xvfb-run): `korvane --window 540x960 --bot --bot-levels 1`;
//   the baseline opens SDL's video, a window of that size with a GL 3.3 core context and shows one frame.
// Each start is traced (--startup-trace); the table gives every step's median time from the process's start,
// and the time to the first input accepted (the bot's first tap handled) against the baseline's first frame.
// The same children give the peak memory (ru_maxrss) of a headless bot level and of a windowed one, printed
// against their targets.
//   korvane-bench-startup [RUNS]   (default 5 headless runs; windowed runs are a third of them, at least 1)
#include "bench/ChildProcess.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr double HeadlessTargetMb = 80.0;
constexpr double WindowedTargetMb = 200.0;

struct Step {
    std::string name;
    double fromStart; // seconds from the child's spawn
};

// The steps a traced child printed, in their order, placed on the parent's timeline.
std::vector<Step> Steps(const Bench::ChildResult& child) {
    std::vector<Step> steps;
    std::istringstream lines(child.output);
    for (std::string line; std::getline(lines, line);) {
        double at = 0.0;
        int consumed = 0;
        if (std::sscanf(line.c_str(), "startup %lf %n", &at, &consumed) == 1 && consumed > 0) {
            steps.push_back({line.substr(static_cast<std::size_t>(consumed)), at - child.startedAt});
        }
    }
    return steps;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

struct Runs {
    std::vector<std::string> order;                // the steps in the order of the first run
    std::map<std::string, std::vector<double>> at; // each step's times over the runs
    long peakKb = 0;
    std::string failure;
};

Runs Measure(const std::vector<std::string>& argv, int runs, bool freshFolder) {
    Runs result;
    const fs::path folder =
        fs::temp_directory_path() / ("korvane-bench-startup-" + std::to_string(::getpid()));
    for (int run = 0; run < runs; ++run) {
        std::vector<std::string> args = argv;
        if (freshFolder) {
            fs::remove_all(folder);
            args.insert(args.end(), {"--data-dir", folder.string()});
        }
        const Bench::ChildResult child = Bench::RunChild(args, Bench::ChildOutput::StdoutAndStderr);
        if (child.exitCode != 0) {
            result.failure =
                args[0] + " failed (exit " + std::to_string(child.exitCode) + "):\n" + child.output;
            break;
        }
        result.peakKb = std::max(result.peakKb, child.peakResidentKb);
        for (const Step& step : Steps(child)) {
            if (run == 0 || result.at.contains(step.name)) {
                if (run == 0 && !result.at.contains(step.name)) {
                    result.order.push_back(step.name);
                }
                result.at[step.name].push_back(step.fromStart);
            }
        }
    }
    fs::remove_all(folder);
    return result;
}

// Prints the game's steps and the ratio of its first input to the baseline's first frame; false on failure.
bool Report(const char* title, const Runs& game, const Runs& bare, double targetMb) {
    std::printf("\nCold start, %s (median of %zu runs; ms from the process's start)\n", title,
                game.at.empty() ? std::size_t{0} : game.at.begin()->second.size());
    if (!game.failure.empty() || !bare.failure.empty()) {
        std::printf("  not measured: %s%s\n", game.failure.c_str(), bare.failure.c_str());
        return false;
    }
    std::printf("  %-72s %9s %9s\n", "step", "at", "took");
    double previous = 0.0;
    for (const std::string& name : game.order) {
        const double at = Median(game.at.at(name)) * 1e3;
        std::printf("  %-72s %9.1f %9.1f\n", name.c_str(), at, at - previous);
        previous = at;
    }
    const auto interactive = game.at.find("first input accepted");
    const auto bareFrame = bare.at.find("first frame");
    if (interactive == game.at.end() || bareFrame == bare.at.end()) {
        std::printf("  the game or the baseline did not reach its first interactive frame\n");
        return false;
    }
    const double gameMs = Median(interactive->second) * 1e3;
    const double bareMs = Median(bareFrame->second) * 1e3;
    std::printf("  baseline (bare process): first frame at %.1f ms\n", bareMs);
    std::printf("  RATIO cold start %-8s first input accepted %8.1f ms = %7.1fx the bare baseline\n", title,
                gameMs, gameMs / bareMs);
    const double peakMb = static_cast<double>(game.peakKb) / 1024.0;
    std::printf("  PEAK  memory     %-8s %.1f MB (target <= %.0f MB): %s; the bare process: %.1f MB\n", title,
                peakMb, targetMb, peakMb <= targetMb ? "within" : "OVER",
                static_cast<double>(bare.peakKb) / 1024.0);
    return peakMb <= targetMb;
}

} // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const std::string game = KORVANE_GAME;
    const std::string bare = KORVANE_BARE_START;
    bool ok = true;

    const Runs headless =
        Measure({game, "--headless", "--bot", "--bot-levels", "1", "--startup-trace"}, runs, true);
    const Runs bareHeadless = Measure({bare}, runs, false);
    ok = Report("headless", headless, bareHeadless, HeadlessTargetMb) && ok;

    if (std::getenv("DISPLAY") == nullptr) {
        std::printf("\nCold start, windowed: not measured, no display (run under xvfb-run)\n");
        return ok ? 0 : 1;
    }
    const int windowedRuns = std::max(1, runs / 3);
    const Runs windowed = Measure(
        {game, "--window", "540x960", "--bot", "--bot-levels", "1", "--startup-trace"}, windowedRuns, true);
    const Runs bareWindowed = Measure({bare, "--window"}, windowedRuns, false);
    ok = Report("windowed", windowed, bareWindowed, WindowedTargetMb) && ok;
    return ok ? 0 : 1;
}
