#pragma once

#include "game/UIManagement/UIWindows/WindowIdentity.h"

#include <string_view>

// The identity of the window of the daily reward ladder: enough to open it; its class comes with its own
// screen.
namespace UIManagement::GameWindows {
class DailyRewardWindow;
}

template <>
struct UIManagement::UIWindows::WindowIdentity<UIManagement::GameWindows::DailyRewardWindow> {
    static constexpr std::string_view FullName = "UIManagement.GameWindows.DailyRewardWindow";
    using Payload = void;
};
