#pragma once

#include "game/UIManagement/GameWindows/NewGame/GameType.h"

#include <string>

namespace UIManagement::GameWindows::NewGame {

// One promoted game in the window's list: which game, its picture, and whether this window shows it already.
struct NewGameEntityData {
    GameType gameName = GameType::QuillmoorTiles;
    std::string sprite;
    bool isUsed = false;

    // The game's store page from the links configuration; a value that is no GameType member throws
    // std::out_of_range.
    [[nodiscard]] std::string GetLink() const;
};

} // namespace UIManagement::GameWindows::NewGame
