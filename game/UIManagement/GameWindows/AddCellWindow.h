#pragma once

#include "game/UIManagement/UIWindows/WindowIdentity.h"

#include <string_view>

// The identity of the window of the offer of the extra holder cell: enough to open it; its class comes with
// its own screen.
namespace UIManagement::GameWindows {
class AddCellWindow;
}

template <>
struct UIManagement::UIWindows::WindowIdentity<UIManagement::GameWindows::AddCellWindow> {
    static constexpr std::string_view FullName = "UIManagement.GameWindows.AddCellWindow";
    using Payload = void;
};
