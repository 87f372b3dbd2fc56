#pragma once

#include "game/UIManagement/UIWindows/WindowIdentity.h"

#include <string_view>

// The identity of the window of the pause of a level: enough to open it; its class comes with its own screen.
namespace UIManagement::GameWindows {
class PauseWindow;
}

template <>
struct UIManagement::UIWindows::WindowIdentity<UIManagement::GameWindows::PauseWindow> {
    static constexpr std::string_view FullName = "UIManagement.GameWindows.PauseWindow";
    using Payload = void;
};
