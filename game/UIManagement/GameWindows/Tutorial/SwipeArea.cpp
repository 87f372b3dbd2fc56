#include "game/UIManagement/GameWindows/Tutorial/SwipeArea.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace UIManagement::GameWindows::Tutorial {

void SwipeArea::Construct(std::function<void()> onLeftSwipe, std::function<void()> onRightSwipe) {
    _onLeftSwipe = std::move(onLeftSwipe);
    _onRightSwipe = std::move(onRightSwipe);
}

void SwipeArea::OnBeginDrag(const Engine::PointerEventData& data) {
    _startPosition = WorldPoint(data.pressPosition);
    _currentPoint = WorldPoint(data.position);
}

void SwipeArea::OnDrag(const Engine::PointerEventData& data) {
    _currentPoint = WorldPoint(data.position);
}

void SwipeArea::OnEndDrag(const Engine::PointerEventData& data) {
    _currentPoint = WorldPoint(data.position);
    const float d = _startPosition.x - _currentPoint.x;
    if (std::abs(d) < Magnitude) {
        return;
    }
    // The pointer moved to the left: the next page comes in from the right.
    const std::function<void()>& action = d > 0.0F ? _onRightSwipe : _onLeftSwipe;
    if (action) {
        action();
    }
}

// Screen pixels to the area's world: its canvas's units, a hundred to the unit, so the threshold means the
// same length on every screen.
Engine::Vector3 SwipeArea::WorldPoint(Engine::Vector2 screen) const {
    const Engine::RectTransform* rect = Engine::RectTransform::Of(&GetTransform());
    const float pixels = rect ? rect->PixelsPerUnit() : 1.0F;
    const float perUnit = (pixels > 0.0F ? pixels : 1.0F) * CanvasUnitsPerWorldUnit;
    return {screen.x / perUnit, screen.y / perUnit, 0.0F};
}

} // namespace UIManagement::GameWindows::Tutorial
