#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <string>
#include <string_view>

namespace Engine {
class Image;
class Text;
} // namespace Engine
namespace Tools::Buttons {
class CustomButton;
}

namespace GameLogic {

// A booster's button on the HUD: locked, it shows its lock and no count and cannot be pressed; unlocked, it
// shows the booster's picture and the count badge, and is pressable unless the HUD holds it back (while the
// booster acts, or undo with an empty row). The engine button reports the same state, so a tapper can tell.
class BoosterHud final : public Engine::Component {
public:
    Engine::Ref<Tools::Buttons::CustomButton> button;
    // The count label inside the badge.
    Engine::Ref<Engine::Text> buttonText;
    Engine::Ref<Engine::Image> image;
    std::string lockImage;
    std::string unlockImage;
    // The count badge.
    Engine::Ref<Engine::GameObject> count;

    // Unlocks (true) or locks the booster.
    void SetActive(bool value);
    // Only while unlocked: whether the button can be pressed. A locked booster stays not pressable.
    void SetInteractable(bool value);
    // The count badge's text; the badge widens to fit it.
    void SetCountText(std::string_view text);

    [[nodiscard]] bool IsOpen() const { return _isOpen; }

private:
    void ShowInteractable(bool value);

    bool _isOpen = false;
};

} // namespace GameLogic
