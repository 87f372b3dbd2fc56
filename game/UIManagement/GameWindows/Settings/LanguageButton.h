#pragma once

#include "engine/core/Ref.h"
#include "game/Tools/Buttons/CustomButton.h"
#include "game/Tools/SetCurrentObject/ICurrentSettable.h"

#include <string>

namespace Engine {
class GameObject;
}

namespace UIManagement::GameWindows::Settings {

// A language of the language window: its mark grows in while it is the chosen one.
class LanguageButton final : public Tools::Buttons::CustomButton,
                             public Tools::SetCurrentObject::ICurrentSettable {
public:
    static constexpr float MarkDuration = 0.5F;

    std::string name;
    Engine::Ref<Engine::GameObject> mark;

    [[nodiscard]] std::string Name() const override { return name; }
    void SetActive(bool v) override;
};

} // namespace UIManagement::GameWindows::Settings
