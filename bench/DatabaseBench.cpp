// Saving and loading the game's two databases against plain file I/O of the same bytes; and the save and
// load of the progress in memory against the runtime's BinaryFormatter on the same graph, run on Mono as a
// child of this benchmark (bench/mono/SerializerTiming.cs), timed in the same run.
#include "bench/BenchRatios.h"
#include "bench/ChildProcess.h"
#include "engine/core/AtomicFile.h"
#include "game/Services/DataManagementService/DatabaseSchema.h"
#include "game/Services/DataManagementService/FileSerializer.h"
#include "game/Services/DataManagementService/UserContainers.h"
#include "tests/game/support/ConfigFixture.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <vector>

namespace {

using namespace Services::DataManagementService;
namespace fs = std::filesystem;

// The folder is made once, on the first call, and later calls only append a name to it. Its name
// carries the process id, so two runs at the same time do not write over each other's files. main
// finds the folder again through the parent path of a scratch file and deletes it.
fs::path Scratch(const char* name) {
    static const fs::path folder = [] {
        fs::path f = fs::temp_directory_path() / ("korvane-bench-" + std::to_string(::getpid()));
        fs::create_directories(f);
        return f;
    }();
    return folder / name;
}

// A player well into the game: every level of the table, a week of daily rewards, all achievements.
UserDatabase PlayedProgress() {
    UserDatabase progress;
    progress.SetLevels(108);
    progress.SetDailyRewards(7);
    auto& levels = progress.GetContainer<LevelMapDataContainer>()->Data;
    for (std::size_t i = 0; i < 60; ++i) {
        // Stars cycle 1, 2, 3: index 0 gets 1, index 2 gets 3, index 3 gets 1 again. Entries from
        // index 60 on keep what SetLevels gave them, so the saved table mixes played and unplayed
        // levels.
        levels[i].starsCount = 1 + static_cast<int>(i % 3);
    }
    for (int type = 0; type < AchievementsTypeCount; ++type) {
        // The values are 10, 20, 30 and so on, so no two achievement types hold the same number.
        progress.SetAchievement(static_cast<AchievementsType>(type), 10 * (type + 1));
    }
    return progress;
}

// Gets the size by serializing the whole database in memory and counting the bytes, which costs as
// much as a real write. The callers therefore use it outside their timed loops.
template <class T>
std::size_t SavedSize(const T& database) {
    return DatabaseSchema().Write(database).value().size();
}

// Plain I/O of n bytes: what any save or load costs at least.
void PlainWrite(const fs::path& path, const std::vector<char>& bytes) {
    // Binary mode keeps the bytes unchanged, and trunc makes each pass write the file from empty.
    // The stream closes when the function returns, so handing the bytes to the system is part of
    // the measured time, but nothing here forces them to disk.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The caller passes the size, so no query for the file's length is timed. Allocating and zeroing
// the buffer is timed, since a loader needs memory for its result too.
std::vector<char> PlainRead(const fs::path& path, std::size_t size) {
    std::vector<char> bytes(size);
    std::ifstream in(path, std::ios::binary);
    in.read(bytes.data(), static_cast<std::streamsize>(size));
    return bytes;
}

template <class T>
void Save(benchmark::State& state, const T& database, const char* file) {
    const fs::path path = Scratch(file);
    for (auto _ : state) {
        FileSerializer::WriteToBinaryFile(path, database);
    }
    // Total bytes over all iterations, from which the library prints a throughput. It is set after
    // the loop, so the extra serialization inside SavedSize is not timed.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * SavedSize(database)));
}

template <class T>
void Load(benchmark::State& state, const T& database, const char* file) {
    const fs::path path = Scratch(file);
    // Written here so that the load works when a filter leaves the save benchmark out. It also
    // means the file has just been written, so the reads probably come from the system's cache
    // rather than the disk.
    FileSerializer::WriteToBinaryFile(path, database);
    for (auto _ : state) {
        // Handing the result to DoNotOptimize keeps the compiler from dropping a load whose value
        // nobody reads.
        benchmark::DoNotOptimize(FileSerializer::ReadFromBinaryFile<T>(path));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * SavedSize(database)));
}

// The content is filler, because only the number of bytes matters to plain I/O. Buffer and path
// are made before the loop, which leaves just opening, writing and closing the file to be timed.
void BaselineWrite(benchmark::State& state, std::size_t size, const char* file) {
    const std::vector<char> bytes(size, 'x');
    const fs::path path = Scratch(file);
    for (auto _ : state) {
        PlainWrite(path, bytes);
    }
}

// The same bytes written the way a save writes them: a temporary file, flushed to disk, renamed over.
void BaselineDurableWrite(benchmark::State& state, std::size_t size, const char* file) {
    const std::vector<std::byte> bytes(size, std::byte{'x'});
    const fs::path path = Scratch(file);
    for (auto _ : state) {
        benchmark::DoNotOptimize(Engine::WriteFileAtomically(path, std::span<const std::byte>(bytes)));
    }
}

void BaselineRead(benchmark::State& state, std::size_t size, const char* file) {
    const fs::path path = Scratch(file);
    // Makes its own input, as Load does, so it does not depend on a write benchmark having run
    // first.
    PlainWrite(path, std::vector<char>(size, 'x'));
    for (auto _ : state) {
        benchmark::DoNotOptimize(PlainRead(path, size));
    }
}

// Built on first use and then shared by the benchmarks as a const object, so each of them works on
// the same graph.
const UserDatabase& Progress() {
    static const UserDatabase progress = PlayedProgress();
    return progress;
}

// Uses 108 levels, the same count PlayedProgress sets.
const ConfigDatabase& Config() {
    static const ConfigDatabase config = TestSupport::MakeConfig(108);
    return config;
}

void BM_SaveProgress(benchmark::State& s) {
    Save(s, Progress(), "Database.bytes");
}
void BM_LoadProgress(benchmark::State& s) {
    Load(s, Progress(), "Database.bytes");
}
void BM_SaveConfig(benchmark::State& s) {
    Save(s, Config(), "ConfigTemplate.bytes");
}
void BM_LoadConfig(benchmark::State& s) {
    Load(s, Config(), "ConfigTemplate.bytes");
}
void BM_PlainWriteProgressBytes(benchmark::State& s) {
    BaselineWrite(s, SavedSize(Progress()), "plain-progress");
}
void BM_DurableWriteProgressBytes(benchmark::State& s) {
    BaselineDurableWrite(s, SavedSize(Progress()), "durable-progress");
}
void BM_DurableWriteConfigBytes(benchmark::State& s) {
    BaselineDurableWrite(s, SavedSize(Config()), "durable-config");
}
void BM_PlainReadProgressBytes(benchmark::State& s) {
    BaselineRead(s, SavedSize(Progress()), "plain-progress");
}
void BM_PlainWriteConfigBytes(benchmark::State& s) {
    BaselineWrite(s, SavedSize(Config()), "plain-config");
}
void BM_PlainReadConfigBytes(benchmark::State& s) {
    BaselineRead(s, SavedSize(Config()), "plain-config");
}

void BM_SaveProgressInMemory(benchmark::State& state) {
    for (auto _ : state) {
        // No file is touched here. Making the schema object is part of each iteration, as it is in
        // the load below.
        benchmark::DoNotOptimize(DatabaseSchema().Write(Progress()));
    }
}

void BM_LoadProgressInMemory(benchmark::State& state) {
    // Serialized once before the loop, so that only Read is timed.
    const std::vector<std::byte> bytes = DatabaseSchema().Write(Progress()).value();
    for (auto _ : state) {
        benchmark::DoNotOptimize(DatabaseSchema().Read<UserDatabase>(bytes));
    }
}

// Mono's time per save and per load of the progress our save wrote, measured once by the child.
struct MonoTimes {
    // Kept in seconds because SetIterationTime expects them. The times count only while failure is
    // empty.
    double saveSeconds = 0.0;
    double loadSeconds = 0.0;
    std::string failure;
};

// The child runs once, for whichever Mono benchmark asks first, and the other reuses the result. A
// failure is stored instead of thrown, so both benchmarks can skip themselves with the same
// message.
const MonoTimes& Mono() {
    static const MonoTimes times = [] {
        MonoTimes result;
#ifdef KORVANE_MONO_TIMING
        const fs::path file = Scratch("mono-progress.bytes");
        FileSerializer::WriteToBinaryFile(file, Progress());
        // The last two arguments, 1000 and 5, are repeated as plain text in the message printed
        // below, so change them together.
        const Bench::ChildResult child =
            Bench::RunChild({"mono", KORVANE_MONO_TIMING, "1000", file.string(), "5"});
        double save = 0.0;
        double load = 0.0;
        int bytes = 0;
        int same = 0;
        // The output is parsed only if the child exited with 0. sscanf returns how many fields it
        // converted: "save_ns=2500 load_ns=4000 bytes=900 same=1" gives 4, while a line that ends
        // before "same" gives 3 and counts as a failure. Matching starts at the first character,
        // so the child must print nothing ahead of this line.
        if (child.exitCode != 0 ||
            std::sscanf(child.output.c_str(), "save_ns=%lf load_ns=%lf bytes=%d same=%d", &save, &load,
                        &bytes, &same) != 4) {
            result.failure = "the Mono timing child failed: " + child.output;
        } else if (same != 1) {
            result.failure = "Mono's save of the progress differs from ours";
        }
        std::printf("Mono BinaryFormatter on the %d-byte progress (median of 5 x 1000): %.1f us per save, "
                    "%.1f us per load\n",
                    bytes, save / 1e3, load / 1e3);
        // Nanoseconds to seconds: 2500 becomes 0.0000025, which the benchmark table shows as 2.5
        // us.
        result.saveSeconds = save * 1e-9;
        result.loadSeconds = load * 1e-9;
#else
        // Recorded as a failure so that the Mono benchmarks are skipped instead of reporting a
        // time of zero.
        result.failure = "mcs was not found when this benchmark was built";
#endif
        return result;
    }();
    return times;
}

// The member pointer picks which stored time to report, so saving and loading share this code.
void MonoBaseline(benchmark::State& state, double MonoTimes::*seconds) {
    const MonoTimes& mono = Mono();
    if (!mono.failure.empty()) {
        state.SkipWithError(mono.failure.c_str());
        return;
    }
    for (auto _ : state) {
        // Nothing is run here: the time the child measured is reported as the time of this
        // iteration.
        state.SetIterationTime(mono.*seconds);
    }
}

void BM_MonoSaveProgress(benchmark::State& s) {
    MonoBaseline(s, &MonoTimes::saveSeconds);
}
void BM_MonoLoadProgress(benchmark::State& s) {
    MonoBaseline(s, &MonoTimes::loadSeconds);
}

// Ours as Mono's: the median of five repetitions, each long enough to be warm.
BENCHMARK(BM_SaveProgressInMemory)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
// Manual time makes the library take the reported value instead of its own clock. The single
// iteration is enough because the value is constant; without it the library would keep iterating
// to fill its minimum time with microsecond values. Both options also become part of the
// benchmark's name, which main has to repeat.
BENCHMARK(BM_MonoSaveProgress)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_LoadProgressInMemory)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_MonoLoadProgress)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_SaveProgress)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainWriteProgressBytes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DurableWriteProgressBytes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadProgress)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainReadProgressBytes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveConfig)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainWriteConfigBytes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DurableWriteConfigBytes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadConfig)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainReadConfigBytes)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    // The names must match the registered ones, with the suffixes their options add:
    // Repetitions(5) gives "/repeats:5", and Iterations(1) with UseManualTime gives
    // "/iterations:1/manual_time".
    const int code = Bench::RunWithRatios(
        argc, argv,
        {{"BM_SaveProgressInMemory/repeats:5", "BM_MonoSaveProgress/iterations:1/manual_time"},
         {"BM_LoadProgressInMemory/repeats:5", "BM_MonoLoadProgress/iterations:1/manual_time"},
         {"BM_SaveProgress", "BM_PlainWriteProgressBytes"},
         {"BM_SaveProgress", "BM_DurableWriteProgressBytes"},
         {"BM_LoadProgress", "BM_PlainReadProgressBytes"},
         {"BM_SaveConfig", "BM_PlainWriteConfigBytes"},
         {"BM_SaveConfig", "BM_DurableWriteConfigBytes"},
         {"BM_LoadConfig", "BM_PlainReadConfigBytes"}});
    std::error_code error;
    // The name "x" serves only to reach the folder; no such file is needed. The overload with an
    // error code does not throw on a file system error, so the result of the run is still
    // returned.
    fs::remove_all(Scratch("x").parent_path(), error);
    return code;
}
