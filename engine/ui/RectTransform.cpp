#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

glm::mat3 Translation(Vector2 t) {
    glm::mat3 m(1.0F);
    m[2] = glm::vec3(t, 1.0F);
    return m;
}

Vector2 Apply(const glm::mat3& m, Vector2 p) {
    return Vector2(m * glm::vec3(p, 1.0F));
}

// The screen size last laid out for: a change of it drops every cached layout.
int lastScreenWidth = -1;
int lastScreenHeight = -1;

} // namespace

// Laid out at once, so that the local position read right after a change already mirrors it.
void RectTransform::Changed() {
    InvalidateSubtree();
    Compute();
}

void RectTransform::OnPoseChanged() {
    // Only a new x or y moves the rect: a scale or rotation (a punch tween) keeps it where the layout put it,
    // even if the mirrored position is out of date because an ancestor has changed since.
    if (!_writingPose && (!_mirrorKnown || Vector2(LocalPosition()) != _mirroredPosition)) {
        _poseMoved = true;
    }
    InvalidateSubtree();
}

void RectTransform::InvalidateSubtree() {
    if (_computedEpoch != _epoch) {
        return;
    }
    _computedEpoch = 0;
    // Rects under a plain transform lay out on their own (see ParentFrame): the walk need not pass it.
    for (std::size_t i = 0; i < ChildCount(); ++i) {
        if (RectTransform* child = Of(GetChild(i))) {
            child->InvalidateSubtree();
        }
    }
}

void RectTransform::SetAnchorMin(Vector2 value) {
    const Vector2 position = AnchoredPosition();
    _anchorMin = value;
    _anchoredPosition = position;
    Changed();
}

void RectTransform::SetAnchorMax(Vector2 value) {
    const Vector2 position = AnchoredPosition();
    _anchorMax = value;
    _anchoredPosition = position;
    Changed();
}

void RectTransform::SetPivot(Vector2 value) {
    _anchoredPosition = AnchoredPosition(); // settles a directly set local position first
    _pivot = value;
    Changed();
}

Vector2 RectTransform::AnchoredPosition() const {
    if (_poseMoved) {
        Compute();
    }
    return _anchoredPosition;
}

void RectTransform::SetAnchoredPosition(Vector2 value) {
    _poseMoved = false;
    _anchoredPosition = value;
    Changed();
}

void RectTransform::SetSizeDelta(Vector2 value) {
    _sizeDelta = value;
    Changed();
}

// Offsets follow from the pivot's place: offsetMin = anchoredPosition - sizeDelta * pivot, and
// offsetMax = anchoredPosition + sizeDelta * (1 - pivot).
Vector2 RectTransform::OffsetMin() const {
    return AnchoredPosition() - _sizeDelta * _pivot;
}

Vector2 RectTransform::OffsetMax() const {
    return AnchoredPosition() + _sizeDelta * (Vector2(1.0F) - _pivot);
}

void RectTransform::SetOffsetMin(Vector2 value) {
    const Vector2 offsetMax = OffsetMax();
    _sizeDelta = offsetMax - value;
    _anchoredPosition = value + _sizeDelta * _pivot;
    _poseMoved = false;
    Changed();
}

void RectTransform::SetOffsetMax(Vector2 value) {
    const Vector2 offsetMin = OffsetMin();
    _sizeDelta = value - offsetMin;
    _anchoredPosition = offsetMin + _sizeDelta * _pivot;
    _poseMoved = false;
    Changed();
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    Rect parent;
    glm::mat3 unused;
    ParentFrame(parent, unused);
    const auto i = static_cast<glm::length_t>(axis);
    const float parentSize = i == 0 ? parent.width : parent.height;
    _sizeDelta[i] = size - parentSize * (_anchorMax[i] - _anchorMin[i]);
    Changed();
}

void RectTransform::Stretch() {
    _anchorMin = Vector2(0.0F);
    _anchorMax = Vector2(1.0F);
    _anchoredPosition = Vector2(0.0F);
    _sizeDelta = Vector2(0.0F);
    _poseMoved = false;
    Changed();
}

Canvas* RectTransform::GetCanvas() const {
    return GetGameObject().GetComponentInParent<Canvas>();
}

void RectTransform::ParentFrame(Rect& rect, glm::mat3& toScreen) const {
    if (const auto* parent = Of(Parent())) {
        const Layout& layout = parent->Compute();
        rect = parent->GetRect();
        toScreen = layout.toScreen;
        return;
    }
    // At the top: the canvas's rect, which covers the screen in canvas units.
    const Canvas* canvas = GetGameObject().GetComponent<Canvas>();
    const float scale = canvas ? canvas->ScaleFactor() : 1.0F;
    rect = {0.0F, 0.0F, static_cast<float>(Screen::Width()) / scale,
            static_cast<float>(Screen::Height()) / scale};
    toScreen = glm::mat3(1.0F);
    toScreen[0][0] = scale;
    toScreen[1][1] = scale;
}

Vector2 RectTransform::AnchorReference(const Rect& parentRect) const {
    const Vector2 origin(parentRect.x, parentRect.y);
    const Vector2 size(parentRect.width, parentRect.height);
    const Vector2 low = origin + size * _anchorMin;
    const Vector2 high = origin + size * _anchorMax;
    return low + (high - low) * _pivot;
}

const RectTransform::Layout& RectTransform::Compute() const {
    if (Screen::Width() != lastScreenWidth || Screen::Height() != lastScreenHeight) {
        lastScreenWidth = Screen::Width();
        lastScreenHeight = Screen::Height();
        InvalidateAll();
    }
    if (_computedEpoch == _epoch) {
        return _layout;
    }
    Rect parentRect;
    glm::mat3 parentToScreen;
    ParentFrame(parentRect, parentToScreen);
    const bool canvasRoot = Parent() == nullptr || Of(Parent()) == nullptr;
    Vector2 pivotPosition;
    if (canvasRoot && GetGameObject().GetComponent<Canvas>()) {
        // A canvas's own rect is the screen, whatever its anchors say.
        _layout.size = {parentRect.width, parentRect.height};
        pivotPosition = _layout.size * _pivot;
    } else {
        const Vector2 anchorSpan = _anchorMax - _anchorMin;
        _layout.size = Vector2(parentRect.width, parentRect.height) * anchorSpan + _sizeDelta;
        const Vector2 reference = AnchorReference(parentRect);
        if (_poseMoved) {
            _anchoredPosition = Vector2(LocalPosition()) - reference;
            _poseMoved = false;
        }
        pivotPosition = reference + _anchoredPosition;
    }
    // The local position mirrors the layout, so that code reading it sees where the rect is; the guard keeps
    // that write from counting as a move.
    auto& self = const_cast<RectTransform&>(*this);
    if (Vector2(LocalPosition()) != pivotPosition) {
        self._writingPose = true;
        self.SetLocalPosition({pivotPosition, LocalPosition().z});
        self._writingPose = false;
    }
    self._mirroredPosition = pivotPosition;
    self._mirrorKnown = true;
    const float angle = glm::radians(LocalEulerAngles().z);
    glm::mat3 rotation(1.0F);
    rotation[0] = {std::cos(angle), std::sin(angle), 0.0F};
    rotation[1] = {-std::sin(angle), std::cos(angle), 0.0F};
    glm::mat3 scale(1.0F);
    scale[0][0] = LocalScale().x;
    scale[1][1] = LocalScale().y;
    _layout.toScreen = parentToScreen * Translation(pivotPosition) * rotation * scale;
    _computedEpoch = _epoch;
    ++_layoutCount;
    return _layout;
}

Rect RectTransform::GetRect() const {
    const Layout& layout = Compute();
    return {-_pivot.x * layout.size.x, -_pivot.y * layout.size.y, layout.size.x, layout.size.y};
}

std::array<Vector2, 4> RectTransform::GetScreenCorners() const {
    const Rect r = GetRect();
    const glm::mat3& m = _layout.toScreen;
    return {Apply(m, {r.x, r.y}), Apply(m, {r.x, r.y + r.height}), Apply(m, {r.x + r.width, r.y + r.height}),
            Apply(m, {r.x + r.width, r.y})};
}

Rect RectTransform::ScreenRect() const {
    // Asked for several times a frame per element (drawing, masks, text boxes): kept with its layout.
    Compute();
    if (_screenRectFor == _layoutCount) {
        return _screenRect;
    }
    const auto corners = GetScreenCorners();
    Vector2 low = corners[0];
    Vector2 high = corners[0];
    for (const Vector2& c : corners) {
        low = glm::min(low, c);
        high = glm::max(high, c);
    }
    _screenRect = {low.x, low.y, high.x - low.x, high.y - low.y};
    _screenRectFor = _layoutCount;
    return _screenRect;
}

Vector2 RectTransform::ScreenPosition() const {
    return Apply(Compute().toScreen, {0.0F, 0.0F});
}

float RectTransform::PixelsPerUnit() const {
    return glm::length(Vector2(Compute().toScreen[1]));
}

Vector3 RectTransform::ToWorld(Vector2 screenPoint) const {
    const Canvas* canvas = GetCanvas();
    if (canvas && canvas->renderMode == CanvasRenderMode::ScreenSpaceCamera && canvas->worldCamera) {
        return canvas->worldCamera->ScreenToWorldPoint({screenPoint, canvas->planeDistance});
    }
    return {screenPoint, 0.0F};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    const auto corners = GetScreenCorners();
    return {ToWorld(corners[0]), ToWorld(corners[1]), ToWorld(corners[2]), ToWorld(corners[3])};
}

Vector3 RectTransform::WorldPosition() const {
    return ToWorld(ScreenPosition());
}

} // namespace Engine
