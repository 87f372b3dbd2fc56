#pragma once

#include "game/UIManagement/GameWindows/NewGame/NewGamesType.h"
#include "game/UIManagement/UIWindows/WindowIdentity.h"

#include <string_view>

// The identity of the window of the other games: enough to open it; its class comes with its own screen.
namespace UIManagement::GameWindows::NewGame {
class NewGamesWindow;
}

template <>
struct UIManagement::UIWindows::WindowIdentity<UIManagement::GameWindows::NewGame::NewGamesWindow> {
    static constexpr std::string_view FullName = "UIManagement.GameWindows.NewGame.NewGamesWindow";
    using Payload = UIManagement::GameWindows::NewGame::NewGamesType;
};
