#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/PointerEvents.h"

#include <vector>

namespace Engine {

class RectTransform;

// A vertical list that the player drags, flicks or turns the wheel on: the content slides inside the
// viewport and stops at its ends (clamped), and keeps gliding after a flick, slowing down (inertia).
// The content hangs from the viewport's top edge, so a position of 0 shows its first rows. The component
// sits on the viewport's object (give the viewport a RectMask and a raycast-target image so presses between
// rows reach it); presses on buttons in the rows still drag the list once they move past the drag threshold.
// The content's children are its rows: those wholly outside the viewport (by more than the culling margin)
// are left out of drawing, while their layout stays exact, so a long list costs about one screenful a frame.
class ScrollRect : public Component, public IDragHandler, public ICuller2D {
public:
    static constexpr float DefaultDecelerationRate = 0.135F;  // velocity kept after one second of gliding
    static constexpr float DefaultScrollSensitivity = 120.0F; // reference units per wheel notch
    // Content units beyond the viewport in which a row is still drawn: what rows draw past their own rect
    // (shadows, badges) stays in view up to this far.
    static constexpr float DefaultCullingMargin = 48.0F;

    // The normalized position whenever it changes: x is always 0, y is VerticalNormalizedPosition().
    Event<Vector2> onValueChanged;

    void SetViewport(Ref<RectTransform> viewport) { _viewport = viewport; }
    // Anchors the content to the viewport's top edge with its pivot there, keeping its horizontal layout.
    void SetContent(Ref<RectTransform> content);
    [[nodiscard]] Ref<RectTransform> Content() const { return _content; }

    void SetInertia(bool inertia) { _inertia = inertia; }
    void SetDecelerationRate(float rate) { _decelerationRate = rate; }
    void SetScrollSensitivity(float sensitivity) { _scrollSensitivity = sensitivity; }
    void SetCullingMargin(float margin) { _cullingMargin = margin; }

    // 1 with the top of the content showing, 0 with its bottom; 1 when the content fits the viewport.
    [[nodiscard]] float VerticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float position);
    // How far the content is scrolled down, in its own units (0: at the top).
    [[nodiscard]] float ScrollOffset() const;
    // The content's speed in its own units per second (positive: moving up, towards its end).
    [[nodiscard]] float Velocity() const { return _velocity; }
    void StopMovement() { _velocity = 0.0F; }
    [[nodiscard]] bool IsDragging() const { return _dragging; }

    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;

    // Marks the rows outside the viewport as culled and the others as drawn.
    void CullForDrawing() override;

protected:
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override { ReleaseCulled(); }

private:
    // How far the content can scroll: its height beyond the viewport's.
    [[nodiscard]] float Range() const;
    [[nodiscard]] float UnitsPerPixel() const;
    // Moves the content to an offset within the range; false when the offset had to be clamped.
    bool MoveTo(float offset);
    void ScrollWithWheel();
    [[nodiscard]] const RectTransform* ViewportRect() const;
    // Draws every row this list culled again, wherever it is now.
    void ReleaseCulled();

    Ref<RectTransform> _viewport;
    Ref<RectTransform> _content;
    bool _inertia = true;
    float _decelerationRate = DefaultDecelerationRate;
    float _scrollSensitivity = DefaultScrollSensitivity;
    float _cullingMargin = DefaultCullingMargin;
    // Weak, so that a row destroyed or moved elsewhere is simply let go.
    std::vector<Ref<Transform>> _culled;
    float _velocity = 0.0F;
    bool _dragging = false;
    float _dragStartOffset = 0.0F;
    float _dragStartPointer = 0.0F;
    float _previousOffset = 0.0F;
    float _lastReported = -1.0F;
};

} // namespace Engine
