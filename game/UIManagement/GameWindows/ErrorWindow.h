#pragma once

#include "engine/core/Ref.h"
#include "game/UIManagement/GameWindows/ErrorType.h"
#include "game/UIManagement/UIWindows/Windows/PayloadWindow.h"

#include <string>
#include <string_view>

namespace Engine {
class Text;
}
namespace Tools::Buttons {
class CustomButton;
}

namespace UIManagement::GameWindows {

// What went wrong (no connection, no advert to show, a game that cannot start), in a title and a text, and a
// button that closes it, or closes the game when there is no game to go back to.
class ErrorWindow final : public UIWindows::Windows::PayloadWindow<ErrorType> {
public:
    static constexpr std::string_view FullName = "UIManagement.GameWindows.ErrorWindow";

    Engine::Ref<Engine::Text> titleText;
    Engine::Ref<Engine::Text> text;
    Engine::Ref<Tools::Buttons::CustomButton> okButton;

    struct Texts {
        std::string title;
        std::string text;
        std::string button;
    };
    // The title, text and button label of an error in the current language.
    [[nodiscard]] static Texts TextsOf(ErrorType errorType);

protected:
    void OnOpening(ErrorType errorType) override;
    void OnBackClick() override;

private:
    void Answer();

    ErrorType _errorType = ErrorType::NO_INTERNET;
};

} // namespace UIManagement::GameWindows
