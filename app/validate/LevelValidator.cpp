/*
 * Runs a whole measurement: it reads the level table, plays each chosen level several times in
 * child processes, then writes the CSV report and prints a summary. Reading fills the list of
 * level statistics, and a queued play refers to its level by index into that list, so the list
 * must not change while plays run. One thread does all the work, starting and polling the children
 * in a loop, so the counters need no locking. Each play gets its own folder inside a scratch
 * folder that lasts until the run returns.
 */
#include "app/validate/LevelValidator.h"

#include "app/validate/PlayProcess.h"
#include "engine/core/AtomicFile.h"
#include "game/Services/DataManagementService/ConfigContainers.h"
#include "game/Services/DataManagementService/DatabaseSchema.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <list>
#include <thread>
#include <unistd.h>

namespace Validate {

namespace {

using Services::DataManagementService::ConfigDatabase;
using Services::DataManagementService::DatabaseSchema;
using Services::DataManagementService::LevelBranchBDataContainer;
using Services::DataManagementService::LevelDataContainer;

// The rest between two rounds of polling; a play that has ended is noticed about this much later
// at worst.
constexpr auto PollPause = std::chrono::milliseconds(20);
constexpr int BarWidth = 30;

// A scratch folder of the validator's own, removed with everything the plays left in it.
class ScratchFolder {
public:
    ScratchFolder() {
        // mkdtemp writes the final name over the X's, so it needs a buffer of its own to change.
        // On failure _path stays empty, which Run checks for.
        std::string pattern = (std::filesystem::temp_directory_path() / "korvane-validate-XXXXXX").string();
        if (mkdtemp(pattern.data())) {
            _path = pattern;
        }
    }
    ~ScratchFolder() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        if (!_path.empty()) {
            std::filesystem::remove_all(_path, ignored);
        }
    }
    // A copy would remove the same folder a second time, while the other object may still be using
    // it.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    [[nodiscard]] const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

std::string Percent(double rate) {
    // Rounded to the nearest whole number: 2 of 3 won shows as "67 %".
    return std::to_string(static_cast<int>(std::lround(rate * 100.0))) + " %";
}

std::string Seconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", seconds);
    return text;
}

// " 12 (75 %)": a level of the summary with its figure.
void AppendEntry(std::string& list, int level, const std::string& figure) {
    char entry[64];
    std::snprintf(entry, sizeof entry, " %d (%s)", level, figure.c_str());
    list.append(entry);
}

} // namespace

LevelValidator::LevelValidator(ValidationOptions options, std::filesystem::path executable,
                               std::filesystem::path resources, int seed)
    : _options(std::move(options)), _executable(std::move(executable)), _resources(std::move(resources)),
      _seed(seed), _tty(isatty(STDERR_FILENO) != 0) {}

// Returns 1 when the tables, the scratch folder or the report fail, and also when any play broke.
// Plays that were merely lost leave the exit code at 0.
int LevelValidator::Run() {
    // Comes first, so that a wrong level range ends the run before any play is started.
    if (const auto read = ReadLevels(); !read) {
        std::fprintf(stderr, "korvane: --validate-levels: %s\n", read.error().c_str());
        return 1;
    }
    const std::filesystem::path report =
        _options.out ? std::filesystem::path(*_options.out)
                     : std::filesystem::path("level-validation-" + _options.branch + ".csv");
    ScratchFolder scratch;
    if (scratch.Path().empty()) {
        std::fprintf(stderr, "korvane: --validate-levels: cannot make a scratch folder in %s\n",
                     std::filesystem::temp_directory_path().c_str());
        return 1;
    }
    // The steady clock is not moved by changes to the system time.
    const auto start = std::chrono::steady_clock::now();
    PlayAll(scratch.Path());
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (const auto written = WriteReport(report); !written) {
        std::fprintf(stderr, "korvane: --validate-levels: %s\n", written.error().c_str());
        return 1;
    }
    PrintSummary(report, seconds);
    return _broken > 0 ? 1 : 0;
}

// The table the game would play on this branch, as packaged.
tl::expected<void, std::string> LevelValidator::ReadLevels() {
    const std::filesystem::path file = _resources / "ConfigTemplate.bytes";
    const auto bytes = Engine::ReadFile(file);
    if (!bytes) {
        return tl::make_unexpected("cannot read the level tables: " + bytes.error());
    }
    const auto database = DatabaseSchema().Read<ConfigDatabase>(*bytes);
    if (!database) {
        return tl::make_unexpected(file.string() + ": " + database.error().message);
    }
    // Points into the database above, which therefore has to stay alive until the rows have been
    // copied into _levels.
    const std::vector<GoogleSheets::GoogleSheetsSettings::LevelParams>* rows = nullptr;
    if (_options.branch == "Base") {
        const auto* container = database->GetContainer<LevelDataContainer>();
        rows = container ? &container->Data : nullptr;
    } else {
        const auto* container = database->GetContainer<LevelBranchBDataContainer>();
        rows = container ? &container->Data : nullptr;
    }
    if (!rows) {
        return tl::make_unexpected(file.string() + " has no level table for the branch " + _options.branch);
    }
    const auto& table = *rows;
    const int count = static_cast<int>(table.size());
    const int last = _options.lastLevel.value_or(count);
    // The first level is checked too, because without a last level `last` is simply the count:
    // with 50 rows and a first level of 60 the range would be empty, and the message says "50
    // levels, not 60".
    if (_options.firstLevel > count || last > count) {
        return tl::make_unexpected("the table " + _options.branch + " has " + std::to_string(count) +
                                   " levels, not " + std::to_string(std::max(_options.firstLevel, last)));
    }
    for (int level = _options.firstLevel; level <= last; ++level) {
        // Levels count from 1 and rows from 0, so level 12 is table[11].
        const auto& row = table[static_cast<std::size_t>(level - 1)];
        _levels.emplace_back(level, row.itemsTypeCount, !row.newItemsAfterLevel.empty());
    }
    // Runs parallel to _levels, with the same index for the same level.
    _levelsDone.assign(_levels.size(), 0);
    return {};
}

std::vector<std::string> LevelValidator::Arguments(const Play& play,
                                                   const std::filesystem::path& data) const {
    return {"--headless",
            "--play-level",
            std::to_string(_levels[play.level].Level()),
            "--branch",
            _options.branch,
            "--seed",
            std::to_string(play.seed),
            "--data-dir",
            data.string()};
}

int LevelValidator::Jobs() const {
    if (_options.jobs > 0) {
        return _options.jobs;
    }
    // hardware_concurrency may return 0 when the number is unknown; with 0 jobs PlayAll would
    // never start a play.
    return static_cast<int>(std::max(1U, std::thread::hardware_concurrency()));
}

// Level by level, so that the first levels' figures are there first; a play per free core.
void LevelValidator::PlayAll(const std::filesystem::path& scratch) {
    std::deque<Play> waiting;
    for (std::size_t level = 0; level < _levels.size(); ++level) {
        for (int run = 0; run < _options.runs; ++run) {
            // The seed depends on the level's number and not on its place in the range, so level
            // 12 gets the same seeds whether it is measured alone or among others. With _seed 7,
            // level 12 and run 3 it is 7 + 12000 + 3 = 12010. Neighbouring levels share no seeds
            // up to 1000 runs.
            waiting.push_back({level, _seed + _levels[level].Level() * 1000 + run});
        }
    }
    const int total = static_cast<int>(waiting.size());
    const auto timeout = std::chrono::duration_cast<PlayProcess::Clock::duration>(
        std::chrono::duration<double>(_options.timeoutSeconds));
    // A list lets a finished play be erased from the middle without moving the other processes.
    std::list<std::pair<Play, PlayProcess>> running;
    int done = 0;
    int started = 0;
    ShowProgress(0, total, false);
    // Both ways a play can end, a failed start and a polled outcome, go through here. That is what
    // brings `done` up to `total` and ends the loop below.
    const auto finish = [&](const Play& play, const PlayOutcome& outcome) {
        LevelStats& stats = _levels[play.level];
        stats.Add(outcome);
        _lost += outcome.won ? 0 : 1;
        _broken += outcome.broken.empty() ? 0 : 1;
        ++done;
        // The increment stands left of the && so that it happens on a terminal as well.
        if (++_levelsDone[play.level] == _options.runs && !_tty) {
            std::fprintf(stderr, "korvane: level %d: %d plays, %s won, %s left on average\n", stats.Level(),
                         stats.Plays(), Percent(stats.WinRate()).c_str(),
                         Seconds(stats.MeanTimeLeft()).c_str());
        }
    };
    while (done < total) {
        // Fills the free places before polling. A play that cannot start takes no place, so the
        // loop goes straight on to the next one.
        while (!waiting.empty() && static_cast<int>(running.size()) < Jobs()) {
            const Play play = waiting.front();
            waiting.pop_front();
            // Numbered by start and not by level, so no two plays share a folder.
            const std::filesystem::path folder = scratch / std::to_string(started++);
            std::error_code error;
            // Creates the play's folder along with the data folder inside it.
            std::filesystem::create_directories(folder / "data", error);
            auto process =
                error ? tl::make_unexpected("cannot make " + folder.string() + ": " + error.message())
                      : PlayProcess::Start(_executable, Arguments(play, folder / "data"), folder, timeout);
            if (!process) {
                finish(play, PlayOutcome::Broken(process.error()));
                continue;
            }
            running.emplace_back(play, std::move(*process));
        }
        for (auto it = running.begin(); it != running.end();) {
            if (auto outcome = it->second.Poll()) {
                // Must come before the erase, which destroys the play that it->first refers to.
                finish(it->first, *outcome);
                it = running.erase(it);
            } else {
                ++it;
            }
        }
        ShowProgress(done, total, done == total);
        std::this_thread::sleep_for(PollPause);
    }
}

// A bar on a terminal, redrawn in place; nothing between the level lines otherwise.
void LevelValidator::ShowProgress(int done, int total, bool last) {
    // Skips rounds in which no play ended; _shown starts at -1, so the empty bar at 0 is still
    // drawn.
    if (!_tty || done == _shown) {
        return;
    }
    _shown = done;
    // Whole-number division: 45 of 200 plays fill 45 * 30 / 200 = 6 places. With no plays the bar
    // is full and nothing is divided by zero.
    const int filled = total > 0 ? done * BarWidth / total : BarWidth;
    std::string bar(static_cast<std::size_t>(filled), '#');
    bar.resize(BarWidth, '.');
    // The carriage return writes over the previous bar. The counters only grow, so the new text is
    // never shorter and leaves no old characters behind.
    std::fprintf(stderr, "\r[%s] %d/%d plays, %d lost, %d broken%s", bar.c_str(), done, total, _lost, _broken,
                 last ? "\n" : "");
    std::fflush(stderr);
}

tl::expected<void, std::string> LevelValidator::WriteReport(const std::filesystem::path& file) const {
    // The whole report is put together in memory and handed over in one call.
    std::string text = std::string(LevelStats::CsvHeader) + "\n";
    for (const LevelStats& level : _levels) {
        text += level.CsvRow() + "\n";
    }
    return Engine::WriteFileAtomically(file, text).map_error([&file](const std::string& error) {
        return "cannot write " + file.string() + ": " + error;
    });
}

void LevelValidator::PrintSummary(const std::filesystem::path& report, double seconds) const {
    std::string hard;
    std::string easy;
    for (const LevelStats& level : _levels) {
        // A level lands in one list at most, and being too hard goes first. Both comparisons are
        // strict, so a level exactly on a threshold is in neither.
        if (level.WinRate() < _options.minWinRate) {
            AppendEntry(hard, level.Level(), Percent(level.WinRate()));
        } else if (level.MeanTimeLeft() > _options.maxTimeLeft) {
            AppendEntry(easy, level.Level(), Seconds(level.MeanTimeLeft()));
        }
    }
    // The summary goes to stdout while progress and errors go to stderr, so the two can be
    // redirected apart.
    std::printf("korvane: %zu levels of %s measured, %d plays each, in %s; the report is %s\n",
                _levels.size(), _options.branch.c_str(), _options.runs, Seconds(seconds).c_str(),
                report.c_str());
    std::printf("too hard (won less than %s):%s\n", Percent(_options.minWinRate).c_str(),
                hard.empty() ? " none" : hard.c_str());
    std::printf("too easy (more than %s left on average):%s\n", Seconds(_options.maxTimeLeft).c_str(),
                easy.empty() ? " none" : easy.c_str());
    for (const LevelStats& level : _levels) {
        for (const auto& [reason, count] : level.BrokenReasons()) {
            std::printf("broken: level %d, %d of %d plays: %s\n", level.Level(), count, level.Plays(),
                        reason.c_str());
        }
    }
}

} // namespace Validate
