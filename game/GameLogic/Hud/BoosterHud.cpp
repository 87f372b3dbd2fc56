/*
 * Applies the lock state and the HUD's temporary holds to one booster button, and sizes its count
 * badge to the text.
 */
#include "game/GameLogic/Hud/BoosterHud.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Tools/Buttons/CustomButton.h"

#include <algorithm>

namespace GameLogic {

void BoosterHud::SetActive(bool value) {
    _isOpen = value;
    if (image) {
        image->sprite = value ? unlockImage : lockImage;
    }
    if (count) {
        count->SetActive(value);
    }
    // Bypasses SetInteractable, which would ignore the call once _isOpen is false and leave a
    // newly locked button pressable.
    ShowInteractable(value);
}

void BoosterHud::SetInteractable(bool value) {
    if (_isOpen) {
        ShowInteractable(value);
    }
}

void BoosterHud::ShowInteractable(bool value) {
    if (!button) {
        return;
    }
    button->SetInteractable(value);
    if (button->button) {
        button->button->SetInteractable(value);
    }
}

void BoosterHud::SetCountText(std::string_view text) {
    if (!buttonText) {
        return;
    }
    buttonText->text = std::string(text);
    // The width is the text plus 0.45 of the height, but at least the height: at height 40, text
    // 50 wide gives 68, while text 10 wide gives 28 and stays at 40.
    if (auto* badge = count ? dynamic_cast<Engine::RectTransform*>(&count->GetTransform()) : nullptr) {
        const float height = badge->SizeDelta().y;
        badge->SetSizeDelta({std::max(height, buttonText->PreferredWidth() + 0.45F * height), height});
    }
}

} // namespace GameLogic
