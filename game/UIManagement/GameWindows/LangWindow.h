#pragma once

#include "engine/core/Ref.h"
#include "game/Tools/SetCurrentObject/CurrentSetuper.h"
#include "game/UIManagement/GameWindows/Settings/LanguageButton.h"
#include "game/UIManagement/UIWindows/Windows/Window.h"

#include <memory>
#include <string_view>

namespace Engine {
class Text;
}

namespace UIManagement::GameWindows {

// The choice of language: a tap on a language switches the whole game to it at once, every open window
// included, and marks it as the chosen one.
class LangWindow final : public UIWindows::Windows::Window {
public:
    static constexpr std::string_view FullName = "UIManagement.GameWindows.LangWindow";
    static constexpr std::string_view Russian = "Russian";
    static constexpr std::string_view English = "English";

    Engine::Ref<Engine::Text> title;
    Engine::Ref<Settings::LanguageButton> english;
    Engine::Ref<Settings::LanguageButton> russian;

    void ChangeLanguage(std::string_view language);

protected:
    void Start() override;

private:
    std::unique_ptr<Tools::SetCurrentObject::CurrentSetuper<Settings::LanguageButton>> _currentSetuper;
};

} // namespace UIManagement::GameWindows
