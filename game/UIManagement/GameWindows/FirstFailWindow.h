#pragma once

#include "game/UIManagement/GameWindows/FirstFailWindowType.h"
#include "game/UIManagement/UIWindows/WindowIdentity.h"

#include <string_view>

// The identity of the window of the first failure of a level, with the offer to continue: enough to open it;
// its class comes with its own screen.
namespace UIManagement::GameWindows {
class FirstFailWindow;
}

template <>
struct UIManagement::UIWindows::WindowIdentity<UIManagement::GameWindows::FirstFailWindow> {
    static constexpr std::string_view FullName = "UIManagement.GameWindows.FirstFailWindow";
    using Payload = UIManagement::GameWindows::FirstFailWindowType;
};
