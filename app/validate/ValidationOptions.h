#pragma once

#include <optional>
#include <string>

namespace CLI {
class App;
}

namespace Validate {

// What `--validate-levels` was asked for, and the hidden options of the plays it starts.
struct ValidationOptions {
    bool validateLevels = false;
    std::string branch = "Base"; // "Base" plays design/Levels, "BranchB" design/Levels(branchB)
    int runs = 5;
    std::optional<std::string> out; // the CSV report; level-validation-<branch>.csv when not given
    int firstLevel = 1;
    std::optional<int> lastLevel; // the table's last level when not given
    int jobs = 0;                 // 0: every core
    double timeoutSeconds = 120.0;
    // Levels below this win rate are too hard; those won with more time left on average, too easy.
    double minWinRate = 0.8;
    double maxTimeLeft = 110.0;
    // One play of this level from a fresh data folder, with the player model (what the validator starts).
    std::optional<int> playLevel;
};

// Adds the options to the command line.
void AddOptions(CLI::App& cli, ValidationOptions& options);

// "12" or "1-30" into first and last level; false when it is neither.
bool ParseLevelRange(const std::string& text, ValidationOptions& options);

} // namespace Validate
