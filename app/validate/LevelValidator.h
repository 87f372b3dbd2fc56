#pragma once

#include "app/validate/LevelStats.h"
#include "app/validate/ValidationOptions.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <tl/expected.hpp>
#include <vector>

namespace Validate {

// Measures the levels of one table: every level is played `runs` times by the bot with the player model, each
// play with its own seed in a process of its own, as many at once as there are cores. Writes a CSV row per
// level and prints the levels that fall outside the thresholds. A play that crashes, hangs or whose bot fails
// counts as lost, with its reason; the exit code is then 1.
class LevelValidator {
public:
    // `executable` is the game, started for every play; `resources` holds the level tables it plays.
    LevelValidator(ValidationOptions options, std::filesystem::path executable,
                   std::filesystem::path resources, int seed);

    [[nodiscard]] int Run();

private:
    struct Play {
        std::size_t level; // index into _levels
        int seed;
    };

    [[nodiscard]] tl::expected<void, std::string> ReadLevels();
    [[nodiscard]] std::vector<std::string> Arguments(const Play& play,
                                                     const std::filesystem::path& data) const;
    void PlayAll(const std::filesystem::path& scratch);
    void ShowProgress(int done, int total, bool last);
    [[nodiscard]] tl::expected<void, std::string> WriteReport(const std::filesystem::path& file) const;
    void PrintSummary(const std::filesystem::path& report, double seconds) const;
    [[nodiscard]] int Jobs() const;

    ValidationOptions _options;
    std::filesystem::path _executable;
    std::filesystem::path _resources;
    int _seed;
    std::vector<LevelStats> _levels;
    std::vector<int> _levelsDone; // plays ended, per level
    int _lost = 0;
    int _broken = 0;
    bool _tty = false;
    int _shown = -1; // plays done when the bar was last drawn
};

} // namespace Validate
