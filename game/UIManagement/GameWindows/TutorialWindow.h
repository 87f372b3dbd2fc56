#pragma once

#include "game/UIManagement/GameWindows/TutorialType.h"
#include "game/UIManagement/UIWindows/WindowIdentity.h"

#include <string_view>

// The identity of the window of the tutorial pages: enough to open it; its class comes with its own screen.
namespace UIManagement::GameWindows {
class TutorialWindow;
}

template <>
struct UIManagement::UIWindows::WindowIdentity<UIManagement::GameWindows::TutorialWindow> {
    static constexpr std::string_view FullName = "UIManagement.GameWindows.TutorialWindow";
    using Payload = UIManagement::GameWindows::TutorialType;
};
