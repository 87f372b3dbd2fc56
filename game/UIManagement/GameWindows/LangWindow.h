#pragma once

#include "game/UIManagement/UIWindows/WindowIdentity.h"

#include <string_view>

// The identity of the window of the choice of language: enough to open it; its class comes with its own
// screen.
namespace UIManagement::GameWindows {
class LangWindow;
}

template <>
struct UIManagement::UIWindows::WindowIdentity<UIManagement::GameWindows::LangWindow> {
    static constexpr std::string_view FullName = "UIManagement.GameWindows.LangWindow";
    using Payload = void;
};
