#pragma once

#include "game/UIManagement/UIWindows/WindowIdentity.h"

#include <string_view>

// The identity of the window of the piggy bank: enough to open it; its class comes with its own screen.
namespace UIManagement::GameWindows {
class PiggyBankWindow;
}

template <>
struct UIManagement::UIWindows::WindowIdentity<UIManagement::GameWindows::PiggyBankWindow> {
    static constexpr std::string_view FullName = "UIManagement.GameWindows.PiggyBankWindow";
    using Payload = void;
};
