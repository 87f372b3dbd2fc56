#pragma once

#include "engine/core/Ref.h"
#include "game/UIManagement/UIWindows/Windows/Window.h"

#include <string_view>

namespace Tools::Buttons {
class CustomButton;
}

namespace UIManagement::GameWindows {

// The question whether to leave the game, asked by the back key in the lobby: yes quits, no closes it.
class ExitGameWindow final : public UIWindows::Windows::Window {
public:
    static constexpr std::string_view FullName = "UIManagement.GameWindows.ExitGameWindow";

    Engine::Ref<Tools::Buttons::CustomButton> yesBtn;
    Engine::Ref<Tools::Buttons::CustomButton> noBtn;

protected:
    void Start() override;
};

} // namespace UIManagement::GameWindows
