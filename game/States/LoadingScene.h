#pragma once

#include <optional>
#include <string_view>

namespace States {

// Where a state change comes from; travels as the member's name.
enum class LoadingScene : int { Bootstrap = 0, Lobby = 1, Game = 2, LevelMap = 3 };

[[nodiscard]] std::string_view ToString(LoadingScene scene);
// The member of that exact (case-sensitive) name, or nothing.
[[nodiscard]] std::optional<LoadingScene> TryParseLoadingScene(std::string_view name);
// The member of that name; an unknown name is an argument error naming the text.
[[nodiscard]] LoadingScene ParseLoadingScene(std::string_view name);

} // namespace States
