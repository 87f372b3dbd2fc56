#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <vector>

namespace Engine {
class Slider;
}

namespace GameLogic {

class Star;

// The three stars on the time bar: each stands lit while the share of time left on the slider is enough for
// it, with the same thresholds as the stars a won level earns.
class StarsProgressBar final : public Engine::Component {
public:
    static constexpr float ThreeStarValue = 0.75F;
    static constexpr float TwoStarValue = 0.42F;
    static constexpr float OneStarValue = 0.02F;

    std::vector<Engine::Ref<Star>> stars;
    Engine::Ref<Star> star1;
    Engine::Ref<Star> star2;
    Engine::Ref<Star> star3;
    Engine::Ref<Engine::Slider> slider;

protected:
    void Start() override;

private:
    void OnValueChanged(float value);

    Engine::Subscription _valueChanged;
};

} // namespace GameLogic
