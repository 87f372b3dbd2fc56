#pragma once

#include "engine/core/Math.h"
#include "engine/core/Transform.h"

#include <array>
#include <cstdint>

namespace Engine {

class Canvas;

// A transform that places a rectangle inside its parent's rectangle (or its canvas's): anchors as fractions
// of the parent rect, a pivot as a fraction of its own, a position of the pivot relative to the anchors and a
// size relative to the anchors' distance. Local scale and the rotation about z still apply. Layout is worked
// out when asked for and kept until anything that it depends on changes: a change of a rect's own values or
// pose drops what it and the rects below it keep; a change of the screen, a scaler, a canvas or the hierarchy
// drops everything. The local position's x and y mirror the pivot's place in the parent's space (canvas
// units); setting them moves the anchored position.
class RectTransform : public Transform {
public:
    RectTransform() : Transform(RectKind{}) {}

    // The transform as a rect's, or null.
    [[nodiscard]] static RectTransform* Of(Transform& transform) {
        return transform.IsRect() ? static_cast<RectTransform*>(&transform) : nullptr;
    }
    [[nodiscard]] static const RectTransform* Of(const Transform* transform) {
        return transform && transform->IsRect() ? static_cast<const RectTransform*>(transform) : nullptr;
    }

    [[nodiscard]] Vector2 AnchorMin() const { return _anchorMin; }
    void SetAnchorMin(Vector2 value);
    [[nodiscard]] Vector2 AnchorMax() const { return _anchorMax; }
    void SetAnchorMax(Vector2 value);
    [[nodiscard]] Vector2 Pivot() const { return _pivot; }
    void SetPivot(Vector2 value);
    [[nodiscard]] Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(Vector2 value);
    [[nodiscard]] Vector2 SizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(Vector2 value);
    // The lower-left and upper-right corners relative to the matching anchors.
    [[nodiscard]] Vector2 OffsetMin() const;
    void SetOffsetMin(Vector2 value);
    [[nodiscard]] Vector2 OffsetMax() const;
    void SetOffsetMax(Vector2 value);
    // Keeps the anchors, and sets the size along one axis (0: x, 1: y) to exactly size.
    void SetSizeWithCurrentAnchors(int axis, float size);
    // Anchors and pivot at once: a full stretch, with no offsets.
    void Stretch();

    // This rectangle in its own space (the pivot at the origin), in canvas units.
    [[nodiscard]] Rect GetRect() const;
    // Corners in screen pixels, origin bottom-left: lower-left, upper-left, upper-right, lower-right.
    [[nodiscard]] std::array<Vector2, 4> GetScreenCorners() const;
    // The corners in world space: the screen corners for an overlay canvas, else the points at the canvas's
    // plane distance along the camera's rays through them.
    [[nodiscard]] std::array<Vector3, 4> GetWorldCorners() const;
    // The bounds of the screen corners.
    [[nodiscard]] Rect ScreenRect() const;
    // The pivot in screen pixels.
    [[nodiscard]] Vector2 ScreenPosition() const;
    // The pivot in world space (see GetWorldCorners).
    [[nodiscard]] Vector3 WorldPosition() const;

    // Screen pixels per unit of this rect's own space (the canvas's scale times the local scales above it),
    // measured along its y axis: what sizes of its drawing (radii, font size) are multiplied by.
    [[nodiscard]] float PixelsPerUnit() const;

    // The canvas this rect lays out in: the nearest one at or above it.
    [[nodiscard]] Canvas* GetCanvas() const;
    // Drops every cached layout (the screen, a scaler or a canvas changed).
    static void InvalidateAll() { ++_epoch; }

protected:
    void OnHierarchyChanged() override { InvalidateAll(); }
    void OnPoseChanged() override;

private:
    struct Layout {
        Vector2 size{0.0F};
        glm::mat3 toScreen{1.0F}; // own space to screen pixels
    };

    const Layout& Compute() const;
    // Drops the layout kept here and below. A rect whose layout is kept always has a parent rect whose
    // layout is kept too, so the walk stops where nothing is kept.
    void InvalidateSubtree();
    // The parent's rect in its space, and its space's mapping to screen pixels.
    void ParentFrame(Rect& rect, glm::mat3& toScreen) const;
    [[nodiscard]] Vector2 AnchorReference(const Rect& parentRect) const;
    Vector3 ToWorld(Vector2 screenPoint) const;
    void Changed();

    Vector2 _anchorMin{0.5F};
    Vector2 _anchorMax{0.5F};
    Vector2 _pivot{0.5F};
    mutable Vector2 _anchoredPosition{0.0F};
    Vector2 _sizeDelta{100.0F};
    bool _writingPose = false;
    bool _mirrorKnown = false;
    Vector2 _mirroredPosition{0.0F}; // the local x, y last written from the layout
    mutable bool _poseMoved = false; // the local position was set directly: it decides the anchored position
    mutable std::uint64_t _computedEpoch = 0; // 0: nothing kept
    mutable Layout _layout;
    mutable std::uint64_t _layoutCount = 0;                   // how many layouts have been worked out here
    mutable std::uint64_t _screenRectFor = ~std::uint64_t{0}; // the layout the kept screen rect belongs to
    mutable Rect _screenRect;

    static inline std::uint64_t _epoch = 1;
};

} // namespace Engine
