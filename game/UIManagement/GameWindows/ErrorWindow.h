#pragma once

#include "engine/core/Ref.h"
#include "game/UIManagement/GameWindows/ErrorType.h"
#include "game/UIManagement/UIWindows/Windows/PayloadWindow.h"

#include <string_view>

namespace Engine {
class Text;
}
namespace Tools::Buttons {
class CustomButton;
}

namespace UIManagement::GameWindows {

// What went wrong (no connection, no advert to show), in a title and a text, and a button that closes it.
class ErrorWindow final : public UIWindows::Windows::PayloadWindow<ErrorType> {
public:
    static constexpr std::string_view FullName = "UIManagement.GameWindows.ErrorWindow";

    Engine::Ref<Engine::Text> titleText;
    Engine::Ref<Engine::Text> text;
    Engine::Ref<Tools::Buttons::CustomButton> okButton;

    struct Keys {
        std::string_view title;
        std::string_view text;
    };
    // The localization keys of the title and the text of an error.
    [[nodiscard]] static Keys KeysOf(ErrorType errorType);

protected:
    void OnOpening(ErrorType errorType) override;
};

} // namespace UIManagement::GameWindows
