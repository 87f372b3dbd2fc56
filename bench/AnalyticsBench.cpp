// What firing an analytics event costs the game's frame, against a bare buffered append of the same JSON
// line to a file: the client only hands the event to its worker, which writes, queues and sends it.
#include "bench/BenchRatios.h"
#include "engine/app/MainThreadQueue.h"
#include "engine/core/Log.h"
#include "engine/services/AnalyticsClient.h"
#include "engine/services/AnalyticsEventLog.h"
#include "engine/services/PlatformServicesConfig.h"
#include "tests/support/LoopbackServer.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Engine::AnalyticsParameter;

// The worker catches up between runs of this many events, outside the measured time, as it does between
// a game's frames.
constexpr std::int64_t EventsBetweenCatchUps = 1024;

fs::path Scratch(const std::string& name) {
    static const fs::path folder = [] {
        fs::path f = fs::temp_directory_path() / ("korvane-bench-analytics-" + std::to_string(::getpid()));
        fs::create_directories(f);
        return f;
    }();
    return folder / name;
}

// A finished level as the game reports it.
const std::vector<AnalyticsParameter>& FinishParameters() {
    static const std::vector<AnalyticsParameter> parameters = {{"Korvane_level_id", std::string("12")},
                                                               {"Korvane_hint", std::string("2_0_1")},
                                                               {"Korvane_continue", std::string("none")},
                                                               {"Korvane_cell", std::string("base_cell")},
                                                               {"Korvane_stars", std::string("3")},
                                                               {"Korvane_days", std::string("4")},
                                                               {"Korvane_time", 87.0}};
    return parameters;
}

// The line the client's log gets for that event.
std::string FinishLine() {
    return Engine::AnalyticsEventLog::Line(Engine::AnalyticsEvent{1'772'694'249'123'456,
                                                                  "Korvane_FINISH",
                                                                  FinishParameters(),
                                                                  {{"Korvane_ComplexityBranch", "Base"}}},
                                           nullptr);
}

void FireEvents(benchmark::State& state, const nlohmann::json& analytics, const char* folder) {
    const auto config = Engine::PlatformServicesConfig::FromJson({{"analytics", analytics}}, nullptr);
    auto mainThread = std::make_shared<Engine::MainThreadQueue>();
    Engine::AnalyticsClient client(config, Scratch(folder), mainThread);
    client.SetUserProperty("Korvane_ComplexityBranch", "Base");
    const auto& parameters = FinishParameters();
    std::int64_t fired = 0;
    for (auto _ : state) {
        client.LogEvent("Korvane_FINISH", parameters);
        if (++fired % EventsBetweenCatchUps == 0) {
            state.PauseTiming();
            client.Flush();
            mainThread->Drain();
            state.ResumeTiming();
        }
    }
}

void BM_LogEvent(benchmark::State& state) {
    FireEvents(state, nlohmann::json::object(), "local");
}

// Uploading to a service that cannot be reached: the events go to the offline queue as well.
void BM_LogEventWhileUploading(benchmark::State& state) {
    FireEvents(state,
               {{"measurementId", "G-BENCH"},
                {"apiSecret", "bench"},
                {"endpoint", "http://127.0.0.1:" + std::to_string(TestSupport::ClosedPort())}},
               "uploading");
}

void BM_BufferedAppendOfTheSameLine(benchmark::State& state) {
    const std::string line = FinishLine();
    std::FILE* file = std::fopen(Scratch("bare.jsonl").c_str(), "wb");
    std::int64_t written = 0;
    for (auto _ : state) {
        std::fwrite(line.data(), 1, line.size(), file);
        std::fputc('\n', file);
        if (++written % EventsBetweenCatchUps == 0) {
            state.PauseTiming();
            std::fflush(file);
            std::rewind(file);
            state.ResumeTiming();
        }
    }
    std::fclose(file);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * (line.size() + 1)));
}

BENCHMARK(BM_LogEvent);
BENCHMARK(BM_LogEventWhileUploading);
BENCHMARK(BM_BufferedAppendOfTheSameLine);

} // namespace

int main(int argc, char** argv) {
    // The game runs with the engine log off; the worker's reports (a full offline queue) are not measured.
    Engine::Logger::Instance().SetLogEnabled(false);
    const int code = Bench::RunWithRatios(argc, argv,
                                          {{"BM_LogEvent", "BM_BufferedAppendOfTheSameLine"},
                                           {"BM_LogEventWhileUploading", "BM_BufferedAppendOfTheSameLine"}});
    std::error_code error;
    fs::remove_all(Scratch("x").parent_path(), error);
    return code;
}
