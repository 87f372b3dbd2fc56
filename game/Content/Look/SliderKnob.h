#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <optional>

namespace Engine {
class RectTransform;
class Slider;
} // namespace Engine

namespace Content::Look {

// Keeps a slider's knob over the end of its fill, wherever the value was set from.
class SliderKnob : public Engine::Component {
public:
    Engine::Ref<Engine::Slider> slider;
    Engine::Ref<Engine::RectTransform> knob;

    void Refresh();

protected:
    void LateUpdate() override { Refresh(); }

private:
    std::optional<float> _shown;
};

} // namespace Content::Look
