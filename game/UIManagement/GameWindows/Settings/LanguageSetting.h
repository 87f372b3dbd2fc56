#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/Tools/Buttons/CustomButton.h"

#include <string>
#include <vector>

namespace Engine {
class Image;
}

namespace UIManagement::GameWindows::Settings {

// A language the settings window can show on its language button: its flag and its table name.
struct LanguageType {
    std::string sprite;
    std::string name;
};

// The settings window's language button: it shows the current language's flag and name and follows every
// change of language.
class LanguageSetting final : public Tools::Buttons::CustomButton {
public:
    Engine::Ref<Engine::Image> image;
    std::vector<LanguageType> types;

    void SetLocal();

protected:
    void Start() override;

private:
    Engine::Subscription _changed;
};

} // namespace UIManagement::GameWindows::Settings
