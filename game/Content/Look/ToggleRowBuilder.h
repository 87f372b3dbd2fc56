#pragma once

#include "engine/core/Ref.h"

#include <string>

namespace Engine {
class RectTransform;
class Text;
class Toggle;
} // namespace Engine

namespace Content::Look {

// A built toggle row: its rect to place, the toggle to listen to and set, and the label.
struct ToggleRowParts {
    Engine::Ref<Engine::RectTransform> rect;
    Engine::Ref<Engine::Toggle> toggle;
    Engine::Ref<Engine::Text> label;
};

// A setting's row: its label on the left and a switch on the right, grey with the knob left when off and
// green with the knob right when on. A tap anywhere on the row flips it. Built filling the parent's width at
// the standard row height, centred, with its label and switch inset from its ends; callers place the rect.
class ToggleRowBuilder {
public:
    static ToggleRowParts Create(Engine::RectTransform& parent, std::string label, bool isOn,
                                 float inset = 0.0F);
};

} // namespace Content::Look
