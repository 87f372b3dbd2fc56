/*
 * Scales the mark up over MarkDuration when its language is chosen and drops it to zero at once
 * when it is not.
 */
#include "game/UIManagement/GameWindows/Settings/LanguageButton.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"

namespace UIManagement::GameWindows::Settings {

void LanguageButton::SetActive(bool v) {
    Engine::Transform& transform = mark->GetTransform();
    // A growth still running would go on scaling the mark after it was set to zero.
    Engine::DOKill(transform);
    if (v) {
        Engine::DOScale(transform, 1.0F, MarkDuration);
    } else {
        transform.SetLocalScale(Engine::Vector3(0.0F));
    }
}

} // namespace UIManagement::GameWindows::Settings
