#pragma once

#include "game/UIManagement/GameWindows/ErrorType.h"
#include "game/UIManagement/UIWindows/WindowIdentity.h"

#include <string_view>

// The identity of the window of an error message: enough to open it; its class comes with its own screen.
namespace UIManagement::GameWindows {
class ErrorWindow;
}

template <>
struct UIManagement::UIWindows::WindowIdentity<UIManagement::GameWindows::ErrorWindow> {
    static constexpr std::string_view FullName = "UIManagement.GameWindows.ErrorWindow";
    using Payload = UIManagement::GameWindows::ErrorType;
};
