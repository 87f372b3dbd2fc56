#pragma once

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "game/Tools/SetCurrentObject/ICurrentSettable.h"
#include "game/UIManagement/GameWindows/TutorialType.h"

#include <string>

namespace Engine {
class Image;
}

namespace UIManagement::GameWindows::Tutorial {

// The dot of one tutorial page under the pages: white while its page shows, grey otherwise, fading between.
class HowToPlayCircles final : public Tools::SetCurrentObject::ICurrentSettable {
public:
    static constexpr Engine::Color ActiveColor = Engine::Color::White();
    static constexpr Engine::Color InactiveColor{60.0F / 255.0F, 60.0F / 255.0F, 60.0F / 255.0F, 1.0F};

    HowToPlayCircles(TutorialType type, Engine::Ref<Engine::Image> circle) : name(type), image(circle) {}

    TutorialType name;
    Engine::Ref<Engine::Image> image;

    [[nodiscard]] std::string Name() const override { return std::string(ToString(name)); }
    void SetActive(bool v) override;

private:
    float _duration = 0.5F;
};

} // namespace UIManagement::GameWindows::Tutorial
