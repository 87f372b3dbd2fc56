/*
 * Answers which scale and sorting order apply under nested canvases, and drops all computed
 * layouts when a canvas is enabled or disabled.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

float Canvas::ScaleFactor() const {
    // A nested canvas lays out in its parent's rect: only the outermost canvas's scaler counts.
    const Canvas* root = this;
    // The walk goes on to the top of the hierarchy, so the last canvas found is the outermost.
    for (const Transform* t = GetTransform().Parent(); t; t = t->Parent()) {
        if (const auto* above = t->GetGameObject().GetComponent<Canvas>()) {
            root = above;
        }
    }
    const auto* scaler = root->GetComponent<CanvasScaler>();
    return scaler && scaler->IsActiveAndEnabled() ? scaler->ScaleFactor() : 1.0F;
}

void Canvas::ForceUpdateCanvases() {
    RectTransform::InvalidateAll();
}

void Canvas::OnEnable() {
    RectTransform::InvalidateAll();
}

void Canvas::OnDisable() {
    RectTransform::InvalidateAll();
}

int Canvas::SortingOrderFor(const GameObject& object) {
    // Unlike the scale, the order comes from the nearest canvas, so a nested one can draw at its
    // own order.
    const auto* canvas = object.GetComponentInParent<Canvas>();
    return canvas ? canvas->sortingOrder : 0;
}

} // namespace Engine
