#pragma once

#include "game/UIManagement/UIWindows/WindowIdentity.h"

#include <string_view>

// The identity of the window of the lobby's settings: enough to open it; its class comes with its own screen.
namespace UIManagement::GameWindows {
class SettingsWindow;
}

template <>
struct UIManagement::UIWindows::WindowIdentity<UIManagement::GameWindows::SettingsWindow> {
    static constexpr std::string_view FullName = "UIManagement.GameWindows.SettingsWindow";
    using Payload = void;
};
