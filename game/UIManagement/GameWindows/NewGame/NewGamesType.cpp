/*
 * Turns payload values into their member names by a linear search of a small table.
 */
#include "game/UIManagement/GameWindows/NewGame/NewGamesType.h"

#include <array>
#include <utility>

namespace UIManagement::GameWindows::NewGame {

namespace {
constexpr std::array<std::pair<NewGamesType, std::string_view>, 2> Names{{
    {NewGamesType::NEW_MODE, "NEW_MODE"},
    {NewGamesType::MORE_GAMES, "MORE_GAMES"},
}};
} // namespace

std::string_view ToString(NewGamesType value) {
    for (const auto& [member, text] : Names) {
        if (member == value) {
            return text;
        }
    }
    // A value outside the table, such as one cast from 2, gives an empty view.
    return {};
}

} // namespace UIManagement::GameWindows::NewGame
