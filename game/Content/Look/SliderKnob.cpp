/*
 * Moves the knob by its anchors, as a fraction of the parent's width, so it stays on the value
 * when the slider is resized.
 */
#include "game/Content/Look/SliderKnob.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace Content::Look {

void SliderKnob::Refresh() {
    if (!slider || !knob) {
        return;
    }
    const float at = slider->NormalizedValue();
    // An empty _shown equals no float, so the first pass places the knob.
    if (_shown == at) {
        return;
    }
    _shown = at;
    knob->SetAnchorMin({at, 0.5F});
    knob->SetAnchorMax({at, 0.5F});
    knob->SetAnchoredPosition({0.0F, 0.0F});
}

} // namespace Content::Look
