#pragma once

#include "game/UIManagement/UIWindows/WindowIdentity.h"

#include <string>
#include <string_view>

// The identity of the window of the items new in a level (payload: the level number as text): enough to open
// it; its class comes with its own screen.
namespace UIManagement::GameWindows {
class NewItemsWindow;
}

template <>
struct UIManagement::UIWindows::WindowIdentity<UIManagement::GameWindows::NewItemsWindow> {
    static constexpr std::string_view FullName = "UIManagement.GameWindows.NewItemsWindow";
    using Payload = std::string;
};
