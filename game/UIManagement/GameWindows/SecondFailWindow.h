#pragma once

#include "game/UIManagement/UIWindows/WindowIdentity.h"

#include <string_view>

// The identity of the window of the second failure of a level: enough to open it; its class comes with its
// own screen.
namespace UIManagement::GameWindows {
class SecondFailWindow;
}

template <>
struct UIManagement::UIWindows::WindowIdentity<UIManagement::GameWindows::SecondFailWindow> {
    static constexpr std::string_view FullName = "UIManagement.GameWindows.SecondFailWindow";
    using Payload = void;
};
