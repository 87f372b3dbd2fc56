/*
 * Translates between LoadingScene members and their names with one table searched in both
 * directions, so the two translations cannot drift apart.
 */
#include "game/States/LoadingScene.h"

#include <array>
#include <stdexcept>
#include <string>
#include <utility>

namespace States {

namespace {
// A new member needs its own row and a larger count; without a row its ToString is empty and its
// name does not parse.
constexpr std::array<std::pair<LoadingScene, std::string_view>, 4> Names{{
    {LoadingScene::Bootstrap, "Bootstrap"},
    {LoadingScene::Lobby, "Lobby"},
    {LoadingScene::Game, "Game"},
    {LoadingScene::LevelMap, "LevelMap"},
}};
} // namespace

std::string_view ToString(LoadingScene scene) {
    for (const auto& [member, name] : Names) {
        if (member == scene) {
            return name;
        }
    }
    // A value outside the table gives an empty view, which TryParseLoadingScene then rejects.
    return {};
}

std::optional<LoadingScene> TryParseLoadingScene(std::string_view name) {
    for (const auto& [member, text] : Names) {
        if (text == name) {
            return member;
        }
    }
    return std::nullopt;
}

LoadingScene ParseLoadingScene(std::string_view name) {
    if (const auto member = TryParseLoadingScene(name)) {
        return *member;
    }
    throw std::invalid_argument("Requested value '" + std::string(name) + "' was not found in LoadingScene");
}

} // namespace States
