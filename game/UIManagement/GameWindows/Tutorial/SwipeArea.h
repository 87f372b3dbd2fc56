#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerEvents.h"

#include <functional>

namespace UIManagement::GameWindows::Tutorial {

// A surface that tells a horizontal swipe across it from a short slip of the pointer: a drag that ends at
// least Magnitude units from where it began, to the left or to the right, runs that side's action.
class SwipeArea final : public Engine::Component, public Engine::IDragHandler {
public:
    // A unit of the area's world is a hundred units of its canvas (a tenth of a phone screen's width).
    static constexpr float CanvasUnitsPerWorldUnit = 100.0F;
    static constexpr float Magnitude = 1.0F;

    void Construct(std::function<void()> onLeftSwipe, std::function<void()> onRightSwipe);

    void OnBeginDrag(const Engine::PointerEventData& data) override;
    void OnDrag(const Engine::PointerEventData& data) override;
    void OnEndDrag(const Engine::PointerEventData& data) override;

private:
    [[nodiscard]] Engine::Vector3 WorldPoint(Engine::Vector2 screen) const;

    Engine::Vector3 _startPosition{0.0F};
    Engine::Vector3 _currentPoint{0.0F};
    std::function<void()> _onLeftSwipe;
    std::function<void()> _onRightSwipe;
};

} // namespace UIManagement::GameWindows::Tutorial
