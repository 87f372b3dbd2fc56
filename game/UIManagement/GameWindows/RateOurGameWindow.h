#pragma once

#include "game/UIManagement/UIWindows/WindowIdentity.h"

#include <string_view>

// The identity of the window of the request to rate the game: enough to open it; its class comes with its own
// screen.
namespace UIManagement::GameWindows {
class RateOurGameWindow;
}

template <>
struct UIManagement::UIWindows::WindowIdentity<UIManagement::GameWindows::RateOurGameWindow> {
    static constexpr std::string_view FullName = "UIManagement.GameWindows.RateOurGameWindow";
    using Payload = void;
};
