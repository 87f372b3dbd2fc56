#pragma once

#include "game/UIManagement/UIWindows/WindowIdentity.h"

#include <string_view>

// The identity of the window of the achievements: enough to open it; its class comes with its own screen.
namespace UIManagement::GameWindows {
class AchievementWindow;
}

template <>
struct UIManagement::UIWindows::WindowIdentity<UIManagement::GameWindows::AchievementWindow> {
    static constexpr std::string_view FullName = "UIManagement.GameWindows.AchievementWindow";
    using Payload = void;
};
