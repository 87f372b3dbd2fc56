#pragma once

#include <chrono>
#include <string>
#include <tl/expected.hpp>
#include <vector>

namespace Engine::Notifications {

// How a program ended: its exit code and the first line it wrote to stderr.
struct ProgramResult {
    int exitCode = 0;
    std::string firstErrorLine;
};

// Runs a program found on PATH with exactly these arguments (no shell sees them), its input and output
// closed, and waits for it. An error when it cannot be started ("not found"), or when it outlives the
// timeout (it is then killed), so that a hung helper cannot keep the game from quitting.
[[nodiscard]] tl::expected<ProgramResult, std::string> RunProgram(const std::vector<std::string>& arguments,
                                                                  std::chrono::milliseconds timeout);

} // namespace Engine::Notifications
