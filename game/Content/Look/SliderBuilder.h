#pragma once

#include "engine/core/Ref.h"

namespace Engine {
class Image;
class RectTransform;
class Slider;
} // namespace Engine

namespace Content::Look {

// A built slider: its rect to place, the slider to listen to and set, its fill and its knob.
struct SliderParts {
    Engine::Ref<Engine::RectTransform> rect;
    Engine::Ref<Engine::Slider> slider;
    Engine::Ref<Engine::Image> fill;
    Engine::Ref<Engine::Image> knob;
};

// A rounded track that fills in gold up to a white knob; pressing or dragging anywhere along it sets the
// value. Built filling the parent's width, centred; its touch area is as tall as the knob.
class SliderBuilder {
public:
    static SliderParts Create(Engine::RectTransform& parent, float minValue, float maxValue, float value);
};

} // namespace Content::Look
