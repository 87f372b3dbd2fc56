/*
 * Stateless helpers that look up a component or build a tween at the call, so the animations keep
 * only their own references.
 */
#include "game/UIManagement/UIWindows/Animations/AnimationTweens.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace UIManagement::UIWindows::Animations::AnimationTweens {

Engine::CanvasGroup& CanvasGroupOf(Engine::Transform& transform) {
    Engine::GameObject& object = transform.GetGameObject();
    // An existing group is reused, so animations on the same object work on one alpha.
    if (auto* group = object.GetComponent<Engine::CanvasGroup>()) {
        return *group;
    }
    return object.AddComponent<Engine::CanvasGroup>();
}

Engine::Tween FadeTo(Engine::CanvasGroup& group, float alpha, float duration) {
    // The lambdas copy this pointer, which does not keep the group alive; the last argument ties
    // the tween to the group.
    Engine::CanvasGroup* target = &group;
    return Engine::Tweens::To([target] { return target->alpha; }, [target](float a) { target->alpha = a; },
                              alpha, duration, group);
}

Engine::Vector2 RectSize(const Engine::Transform& transform) {
    const auto* rect = dynamic_cast<const Engine::RectTransform*>(&transform);
    if (!rect) {
        // A zero size makes a slide start and end at the same spot instead of failing.
        return Engine::Vector2(0.0F);
    }
    const Engine::Rect own = rect->GetRect();
    return {own.width, own.height};
}

} // namespace UIManagement::UIWindows::Animations::AnimationTweens
