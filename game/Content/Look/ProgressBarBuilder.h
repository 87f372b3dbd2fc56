#pragma once

#include "engine/core/Ref.h"

#include <string>

namespace Engine {
class Image;
class RectTransform;
class Text;
} // namespace Engine

namespace Content::Look {

// A built progress bar: its rect to place, the track, the fill (set its fillAmount, 0 to 1) and the label
// drawn over the bar.
struct ProgressBarParts {
    Engine::Ref<Engine::RectTransform> rect;
    Engine::Ref<Engine::Image> track;
    Engine::Ref<Engine::Image> fill;
    Engine::Ref<Engine::Text> label;
};

// A rounded bar that fills from the left in green, with a label such as "7/10" over it. Built filling the
// parent's width at the standard height, centred; callers place the rect.
class ProgressBarBuilder {
public:
    static ProgressBarParts Create(Engine::RectTransform& parent, float amount, std::string label = {});
};

} // namespace Content::Look
