/*
 * Turns pointer events into a pressed state, a tint on the target image and the onClick event,
 * checking the button's own flag and its canvas groups at both press and click.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/core/StartupTrace.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace Engine {

void Button::Awake() {
    if (!targetGraphic) {
        targetGraphic = GetGameObject().GetComponent<Image>();
    }
    Tint();
}

void Button::SetInteractable(bool interactable) {
    _interactable = interactable;
    Tint();
}

bool Button::Usable() const {
    return _interactable && CanvasGroup::EffectiveInteractable(GetGameObject());
}

void Button::OnPointerDown(const PointerEventData&) {
    _pressed = Usable();
    Tint();
}

void Button::OnPointerUp(const PointerEventData&) {
    _pressed = false;
    Tint();
}

void Button::OnPointerClick(const PointerEventData&) {
    // Checked again because the button or a group may have been locked between press and release.
    if (Usable()) {
        StartupTrace::MarkFirstInput();
        onClick.Raise();
    }
}

void Button::Tint() {
    if (targetGraphic) {
        // Disabled wins over pressed. A locked canvas group blocks presses but does not change the
        // tint.
        targetGraphic->tint = !_interactable ? disabledColor : (_pressed ? pressedColor : normalColor);
    }
}

} // namespace Engine
