#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerEvents.h"

namespace Engine {

class Image;

// A value between a minimum and a maximum, set by pressing or dragging along the slider's width.
class Slider : public Component, public IPointerDownHandler, public IDragHandler {
public:
    Event<float> onValueChanged;
    Image* fill = nullptr; // a horizontally filled image that shows the value
    float minValue = 0.0F;
    float maxValue = 1.0F;
    bool wholeNumbers = false;

    [[nodiscard]] float Value() const { return _value; }
    void SetValue(float value, bool notify = true);
    [[nodiscard]] float NormalizedValue() const;

    void OnPointerDown(const PointerEventData& data) override { SetFromPointer(data.position); }
    void OnDrag(const PointerEventData& data) override { SetFromPointer(data.position); }

private:
    void SetFromPointer(Vector2 screenPoint);

    float _value = 0.0F;
};

} // namespace Engine
