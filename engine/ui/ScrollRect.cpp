#include "engine/ui/ScrollRect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

constexpr float StopSpeed = 1.0F;          // units per second below which a glide ends
constexpr float VelocitySmoothing = 10.0F; // how quickly the tracked speed follows the finger

bool IsWithin(const GameObject* object, const Transform& root) {
    for (const Transform* t = object ? &object->GetTransform() : nullptr; t; t = t->Parent()) {
        if (t == &root) {
            return true;
        }
    }
    return false;
}

} // namespace

void ScrollRect::SetContent(Ref<RectTransform> content) {
    _content = content;
    if (!_content) {
        return;
    }
    const Vector2 anchorMin = _content->AnchorMin();
    const Vector2 anchorMax = _content->AnchorMax();
    const Vector2 position = _content->AnchoredPosition();
    _content->SetAnchorMin({anchorMin.x, 1.0F});
    _content->SetAnchorMax({anchorMax.x, 1.0F});
    _content->SetPivot({_content->Pivot().x, 1.0F});
    _content->SetAnchoredPosition({position.x, 0.0F});
    _previousOffset = 0.0F;
    _velocity = 0.0F;
}

const RectTransform* ScrollRect::ViewportRect() const {
    return _viewport ? _viewport.Get() : RectTransform::Of(&GetTransform());
}

float ScrollRect::Range() const {
    const RectTransform* viewport = ViewportRect();
    if (!_content || !viewport) {
        return 0.0F;
    }
    return std::max(0.0F, _content->GetRect().height - viewport->GetRect().height);
}

float ScrollRect::UnitsPerPixel() const {
    const Transform* parent = _content ? _content->Parent() : nullptr;
    const auto* frame = dynamic_cast<const RectTransform*>(parent);
    const float pixels = frame ? frame->PixelsPerUnit() : 1.0F;
    return pixels > 0.0F ? 1.0F / pixels : 1.0F;
}

float ScrollRect::ScrollOffset() const {
    return _content ? _content->AnchoredPosition().y : 0.0F;
}

float ScrollRect::VerticalNormalizedPosition() const {
    const float range = Range();
    return range > 0.0F ? 1.0F - std::clamp(ScrollOffset() / range, 0.0F, 1.0F) : 1.0F;
}

void ScrollRect::SetVerticalNormalizedPosition(float position) {
    StopMovement();
    MoveTo((1.0F - std::clamp(position, 0.0F, 1.0F)) * Range());
    _previousOffset = ScrollOffset();
}

bool ScrollRect::MoveTo(float offset) {
    if (!_content) {
        return false;
    }
    const float clamped = std::clamp(offset, 0.0F, Range());
    const Vector2 position = _content->AnchoredPosition();
    if (clamped != position.y) {
        _content->SetAnchoredPosition({position.x, clamped});
    }
    if (const float normalized = VerticalNormalizedPosition(); normalized != _lastReported) {
        _lastReported = normalized;
        onValueChanged.Raise(Vector2(0.0F, normalized));
    }
    return clamped == offset;
}

void ScrollRect::OnBeginDrag(const PointerEventData& data) {
    if (!_content || !CanvasGroup::EffectiveInteractable(GetGameObject())) {
        return;
    }
    StopMovement();
    _dragging = true;
    _dragStartOffset = ScrollOffset();
    _dragStartPointer = data.position.y;
    _previousOffset = _dragStartOffset;
}

void ScrollRect::OnDrag(const PointerEventData& data) {
    if (_dragging) {
        // Pixels up on the screen move the content up, towards its end.
        MoveTo(_dragStartOffset + (data.position.y - _dragStartPointer) * UnitsPerPixel());
    }
}

void ScrollRect::OnEndDrag(const PointerEventData& /*data*/) {
    _dragging = false;
    if (!_inertia) {
        StopMovement();
    }
}

void ScrollRect::Update() {
    ScrollWithWheel();
}

void ScrollRect::ScrollWithWheel() {
    const float notches = Input::MouseScrollDelta().y;
    // The cheap tests first: finding the event system searches the world, which only a turn of the wheel
    // is worth.
    if (notches == 0.0F || !_content || _dragging || !CanvasGroup::EffectiveInteractable(GetGameObject())) {
        return;
    }
    const EventSystem* events = EventSystem::Current();
    if (!events || !events->IsActiveAndEnabled()) {
        return;
    }
    // Only the list under the pointer scrolls, and not when something else is drawn over it there.
    if (!IsWithin(EventSystem::RaycastAt(Input::MousePosition()), GetTransform())) {
        return;
    }
    StopMovement();
    MoveTo(ScrollOffset() - notches * _scrollSensitivity);
    _previousOffset = ScrollOffset();
}

void ScrollRect::LateUpdate() {
    const float dt = Time::UnscaledDeltaTime();
    if (!_content || dt <= 0.0F) {
        return;
    }
    const float offset = ScrollOffset();
    if (_dragging) {
        // The speed the list is released with: the finger's recent speed, smoothed over a few frames.
        const float speed = (offset - _previousOffset) / dt;
        _velocity += (speed - _velocity) * std::min(1.0F, dt * VelocitySmoothing);
    } else if (_velocity != 0.0F) {
        _velocity *= std::pow(_decelerationRate, dt);
        if (std::abs(_velocity) < StopSpeed || !MoveTo(offset + _velocity * dt)) {
            StopMovement(); // slowed to a stop, or ran into an end
        }
    }
    _previousOffset = ScrollOffset();
}

void ScrollRect::OnDisable() {
    _dragging = false;
    StopMovement();
    ReleaseCulled();
}

void ScrollRect::CullForDrawing() {
    ReleaseCulled();
    const RectTransform* viewport = ViewportRect();
    if (!_content || !viewport) {
        return;
    }
    // In screen pixels, so that any scale or rotation above the list counts; only the vertical extent
    // decides, as the list scrolls only that way.
    const Rect view = viewport->ScreenRect();
    const float margin = _cullingMargin * _content->PixelsPerUnit();
    const float low = view.y - margin;
    const float high = view.y + view.height + margin;
    const std::size_t count = _content->ChildCount();
    for (std::size_t i = 0; i < count; ++i) {
        Transform& child = _content->GetChild(i);
        const RectTransform* row = RectTransform::Of(&child);
        if (!row) {
            continue;
        }
        const Rect r = row->ScreenRect();
        if (r.y > high || r.y + r.height < low) {
            child.SetDrawCulled(true);
            _culled.emplace_back(child);
        }
    }
}

void ScrollRect::ReleaseCulled() {
    for (const Ref<Transform>& row : _culled) {
        if (row) {
            row->SetDrawCulled(false);
        }
    }
    _culled.clear();
}

} // namespace Engine
