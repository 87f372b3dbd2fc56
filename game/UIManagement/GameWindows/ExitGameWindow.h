#pragma once

#include "game/UIManagement/UIWindows/WindowIdentity.h"

#include <string_view>

// The identity of the window of the question whether to leave the game: enough to open it; its class comes
// with its own screen.
namespace UIManagement::GameWindows {
class ExitGameWindow;
}

template <>
struct UIManagement::UIWindows::WindowIdentity<UIManagement::GameWindows::ExitGameWindow> {
    static constexpr std::string_view FullName = "UIManagement.GameWindows.ExitGameWindow";
    using Payload = void;
};
