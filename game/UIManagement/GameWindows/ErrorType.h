#pragma once

#include <string_view>

namespace UIManagement::GameWindows {

// The payload of the error window: what went wrong. Its member name keys the window's opening record.
// BROKEN_INSTALL and START_FAILED are told at start-up, when the game cannot go on: the packaged game tables
// are missing or unreadable, or a service failed to initialise.
enum class ErrorType : int { NO_INTERNET = 0, NO_VIDEO = 1, BROKEN_INSTALL = 2, START_FAILED = 3 };

[[nodiscard]] std::string_view ToString(ErrorType value);

// Whether the error leaves no game to go on to, so that answering it closes the game.
[[nodiscard]] bool EndsTheGame(ErrorType value);

} // namespace UIManagement::GameWindows
