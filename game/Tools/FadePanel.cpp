/*
 * Tweens a canvas group's alpha to 0 or 1 and then runs the optional callback; hiding and showing
 * differ only in the target.
 */
#include "game/Tools/FadePanel.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"

namespace Tools {

void FadePanel::Awake() {
    if (!canvasGroup) {
        canvasGroup = GetGameObject().GetComponent<Engine::CanvasGroup>();
    }
}

void FadePanel::HidePanel(std::function<void()> callback) {
    FadeTo(0.0F, std::move(callback));
}

void FadePanel::ShowPanel(std::function<void()> callback) {
    FadeTo(1.0F, std::move(callback));
}

void FadePanel::FadeTo(float alpha, std::function<void()> callback) {
    // The lambdas capture the group rather than this, and the tween is given the group as well.
    Engine::CanvasGroup* group = canvasGroup;
    // Starts from the current alpha, so a fade from 0.4 to 1 still takes the full 0.15 s.
    Engine::Tweens::To([group] { return group->alpha; }, [group](float a) { group->alpha = a; }, alpha,
                       FadeDuration, *group)
        .SetUpdate(Engine::TimeKind::Unscaled)
        .OnComplete([callback = std::move(callback)] {
            if (callback) {
                callback();
            }
        });
}

} // namespace Tools
