/*
 * Holds an on/off state and shows it through the graphic; clicks and code both change it through
 * SetIsOn, where setting the same state again does nothing.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace Engine {

void Toggle::SetIsOn(bool isOn, bool notify) {
    if (_isOn == isOn) {
        return;
    }
    _isOn = isOn;
    // The graphic changes before the event is raised, so listeners find it already in the new
    // state.
    ShowGraphic();
    if (notify) {
        onValueChanged.Raise(_isOn);
    }
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (_interactable && CanvasGroup::EffectiveInteractable(GetGameObject())) {
        SetIsOn(!_isOn);
    }
}

void Toggle::ShowGraphic() {
    if (graphic) {
        graphic->GetGameObject().SetActive(_isOn);
    }
}

} // namespace Engine
