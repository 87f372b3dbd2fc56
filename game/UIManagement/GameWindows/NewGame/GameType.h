#pragma once

#include <array>
#include <string_view>

namespace UIManagement::GameWindows::NewGame {

// The maker's other games that this one promotes.
enum class GameType : int { QuillmoorTiles = 0, FennickOrchard = 1 };

inline constexpr std::array AllGameTypes{GameType::QuillmoorTiles, GameType::FennickOrchard};

// The member name: it keys the game's store address in the links configuration. Empty for a value that is no
// member.
[[nodiscard]] std::string_view ToString(GameType value);
// The title the game carries in the store, shown under its picture.
[[nodiscard]] std::string_view TitleOf(GameType value);

} // namespace UIManagement::GameWindows::NewGame
