#pragma once

#include "engine/core/Ref.h"
#include "game/UIManagement/UIWindows/Windows/Window.h"

#include <string_view>

namespace Tools::Buttons {
class CustomButton;
}

namespace UIManagement::GameWindows {

// The request to rate the game, offered at every tenth level until the player has seen it once: its button
// opens the game's store page and leaves the request open; closing it forgets that it was shown, so it is
// offered again.
class RateOurGameWindow final : public UIWindows::Windows::Window {
public:
    static constexpr std::string_view FullName = "UIManagement.GameWindows.RateOurGameWindow";

    Engine::Ref<Tools::Buttons::CustomButton> rateUs;

protected:
    void OnOpening() override;
    void OnBackClick() override;
};

} // namespace UIManagement::GameWindows
