/*
 * Maps a pointer position along the rect's width to a value in the range, then clamps, rounds and
 * stores that value, updates the fill image and raises the event if it changed.
 */
#include "engine/ui/Slider.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Engine {

float Slider::NormalizedValue() const {
    return maxValue > minValue ? (_value - minValue) / (maxValue - minValue) : 0.0F;
}

void Slider::SetValue(float value, bool notify) {
    // std::clamp needs its low bound first, so the ends are sorted in case minValue is above
    // maxValue.
    float clamped = std::clamp(value, std::min(minValue, maxValue), std::max(minValue, maxValue));
    if (wholeNumbers) {
        clamped = std::round(clamped);
    }
    if (fill) {
        // Set before the equality check, so that setting the same value again still refreshes the
        // image after the range or the fill has changed.
        fill->fillAmount = maxValue > minValue ? (clamped - minValue) / (maxValue - minValue) : 0.0F;
    }
    if (clamped == _value) {
        return;
    }
    _value = clamped;
    if (notify) {
        onValueChanged.Raise(_value);
    }
}

void Slider::SetFromPointer(Vector2 screenPoint) {
    const auto* rect = dynamic_cast<const RectTransform*>(&GetTransform());
    if (!rect || !CanvasGroup::EffectiveInteractable(GetGameObject())) {
        return;
    }
    const Rect area = rect->ScreenRect();
    // In a range of 10 to 20, a press 50 pixels into a 200 pixel wide area gives t = 0.25 and the
    // value 12.5.
    const float t = area.width > 0.0F ? std::clamp((screenPoint.x - area.x) / area.width, 0.0F, 1.0F) : 0.0F;
    SetValue(minValue + t * (maxValue - minValue));
}

} // namespace Engine
