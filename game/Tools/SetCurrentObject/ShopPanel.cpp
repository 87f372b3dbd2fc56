/*
 * Switches a shop tab between its selected and unselected look, and passes presses of its button
 * on to a callback.
 */
#include "game/Tools/SetCurrentObject/ShopPanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Tools/Extensions.h"

namespace Tools::SetCurrentObject {

void ShopPanel::SetActive(bool v) {
    GetGameObject().SetActive(v);
    if (buttonImage) {
        buttonImage->sprite = v ? active : nonActive;
    }
    if (buttonText) {
        buttonText->color = ColorExtensions::WithAlpha(buttonText->color, v ? 1.0F : 0.5F);
    }
}

void ShopPanel::Construct(std::function<void(std::string)> action) {
    if (!button) {
        return;
    }
    // The name is read through this at the press, so a later change counts; a second call adds a
    // second action.
    _clicks.push_back(button->onClick.Subscribe([this, action = std::move(action)] { action(name); }));
}

} // namespace Tools::SetCurrentObject
