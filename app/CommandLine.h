#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tl/expected.hpp>

namespace Launcher {

// What the command line asked for.
struct CommandLine {
    std::string dataDir;
    bool headless = false;
    std::int64_t frames = -1;
    bool log = false;
    std::optional<int> seed;
    std::optional<std::string> now; // "dd.MM.yyyy HH:mm:ss"
};

// The parsed options, or the one-line reason why they are wrong (exit code 2), or the help text.
struct ParseOutcome {
    std::optional<CommandLine> options;
    std::string message;
    int exitCode = 0;
};

ParseOutcome ParseCommandLine(int argc, char** argv);

} // namespace Launcher
