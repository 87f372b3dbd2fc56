/*
 * Creates UI objects and places them through anchors, pivot and offsets. Y points up, so distances
 * down from a top edge or in from a right edge are negated here and callers pass plain positive
 * margins. Anchors are set first, since sizes and offsets are measured from them.
 */
#include "game/Content/Look/UiRect.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Content::Look {

Engine::RectTransform& UiRect::Create(Engine::RectTransform& parent, std::string name) {
    Engine::GameObject& object = Engine::GameObject::Create(std::move(name));
    auto& rect = object.AddComponent<Engine::RectTransform>();
    rect.SetParent(&parent, false);
    return rect;
}

// With point {1, 0.5} and offset {-20, 0}, the rect's right edge stands 20 units inside the
// parent's, centred vertically.
void UiRect::Pin(Engine::RectTransform& rect, Engine::Vector2 point, Engine::Vector2 offset,
                 Engine::Vector2 size) {
    rect.SetAnchorMin(point);
    rect.SetAnchorMax(point);
    rect.SetPivot(point);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(offset);
}

// A top of 10 and a height of 50 give vertical offsets of -60 and -10 from the parent's top edge.
void UiRect::TopBand(Engine::RectTransform& rect, float top, float height, float sideMargin) {
    rect.SetAnchorMin({0.0F, 1.0F});
    rect.SetAnchorMax({1.0F, 1.0F});
    rect.SetPivot({0.5F, 1.0F});
    rect.SetOffsetMin({sideMargin, -top - height});
    rect.SetOffsetMax({-sideMargin, -top});
}

void UiRect::Fill(Engine::RectTransform& rect, float left, float bottom, float right, float top) {
    rect.SetAnchorMin({0.0F, 0.0F});
    rect.SetAnchorMax({1.0F, 1.0F});
    rect.SetPivot({0.5F, 0.5F});
    rect.SetOffsetMin({left, bottom});
    rect.SetOffsetMax({-right, -top});
}

} // namespace Content::Look
