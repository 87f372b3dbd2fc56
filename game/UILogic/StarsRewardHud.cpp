/*
 * Switches the item on or off and restarts the pop of its amount from zero scale on showing.
 */
#include "game/UILogic/StarsRewardHud.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Text.h"

namespace UILogic {

void StarsRewardHud::SetActive(bool value) {
    GetGameObject().SetActive(value);
    if (!text) {
        return;
    }
    Engine::Transform& amount = text->GetTransform();
    // A pop still running would fight the new one over the scale.
    Engine::DOKill(amount);
    if (value) {
        amount.SetLocalScale(Engine::Vector3(0.0F));
        Engine::DOScale(amount, Engine::Vector3(1.0F), PopDuration);
    }
}

} // namespace UILogic
