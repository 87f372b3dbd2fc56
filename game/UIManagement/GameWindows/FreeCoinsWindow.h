#pragma once

#include "game/UIManagement/UIWindows/WindowIdentity.h"

#include <string_view>

// The identity of the window of coins for an advert: enough to open it; its class comes with its own screen.
namespace UIManagement::GameWindows {
class FreeCoinsWindow;
}

template <>
struct UIManagement::UIWindows::WindowIdentity<UIManagement::GameWindows::FreeCoinsWindow> {
    static constexpr std::string_view FullName = "UIManagement.GameWindows.FreeCoinsWindow";
    using Payload = void;
};
