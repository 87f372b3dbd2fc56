/*
 * Combines the canvas groups at and above an object into one alpha or flag by walking up its
 * parents on each call, so nothing is cached and a changed group field counts at the next query.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace Engine {

namespace {

template <class Visit>
void ForEachGroup(const GameObject& object, Visit visit) {
    // Starts at the object itself. Disabled groups are skipped, and with no group left the callers
    // keep their starting values of 1 or true.
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent()) {
        t->GetGameObject().ForEachComponent<CanvasGroup>([&visit](const CanvasGroup& group) {
            if (group.Enabled()) {
                visit(group);
            }
        });
    }
}

} // namespace

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
    float alpha = 1.0F;
    // Two nested groups at 0.5 give 0.25.
    ForEachGroup(object, [&](const CanvasGroup& group) { alpha *= group.alpha; });
    return alpha;
}

bool CanvasGroup::EffectiveInteractable(const GameObject& object) {
    bool interactable = true;
    ForEachGroup(object,
                 [&](const CanvasGroup& group) { interactable = interactable && group.interactable; });
    return interactable;
}

bool CanvasGroup::EffectiveBlocksRaycasts(const GameObject& object) {
    bool blocks = true;
    ForEachGroup(object, [&](const CanvasGroup& group) { blocks = blocks && group.blocksRaycasts; });
    return blocks;
}

} // namespace Engine
