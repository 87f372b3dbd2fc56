#pragma once

#include "game/UIManagement/UIWindows/WindowIdentity.h"

#include <string_view>

// The identity of the window of the window of a won level: enough to open it; its class comes with its own
// screen.
namespace UIManagement::GameWindows {
class WinLevelWindow;
}

template <>
struct UIManagement::UIWindows::WindowIdentity<UIManagement::GameWindows::WinLevelWindow> {
    static constexpr std::string_view FullName = "UIManagement.GameWindows.WinLevelWindow";
    using Payload = void;
};
