#pragma once

#include <string_view>

namespace UIManagement::GameWindows::NewGame {

// The payload of the other-games window: which offer it shows. Its member name keys the window's opening
// record.
enum class NewGamesType : int { NEW_MODE = 0, MORE_GAMES = 1 };

[[nodiscard]] std::string_view ToString(NewGamesType value);

} // namespace UIManagement::GameWindows::NewGame
