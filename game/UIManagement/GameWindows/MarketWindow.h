#pragma once

#include "game/UIManagement/GameWindows/MarketWindowType.h"
#include "game/UIManagement/UIWindows/WindowIdentity.h"

#include <string_view>

// The identity of the window of the coin shop: enough to open it; its class comes with its own screen.
namespace UIManagement::GameWindows {
class MarketWindow;
}

template <>
struct UIManagement::UIWindows::WindowIdentity<UIManagement::GameWindows::MarketWindow> {
    static constexpr std::string_view FullName = "UIManagement.GameWindows.MarketWindow";
    using Payload = UIManagement::GameWindows::MarketWindowType;
};
