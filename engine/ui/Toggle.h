#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerEvents.h"

namespace Engine {

class Image;

// An on/off switch: a click flips it (while interactable) and shows or hides its check graphic.
class Toggle : public Component, public IPointerClickHandler {
public:
    Event<bool> onValueChanged;
    Image* graphic = nullptr; // shown while on

    [[nodiscard]] bool IsOn() const { return _isOn; }
    // Sets the state; notifies when it changed unless told not to (a screen showing a stored setting).
    void SetIsOn(bool isOn, bool notify = true);
    [[nodiscard]] bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }

    void OnPointerClick(const PointerEventData& data) override;

protected:
    void Awake() override { ShowGraphic(); }

private:
    void ShowGraphic();

    bool _isOn = true;
    bool _interactable = true;
};

} // namespace Engine
