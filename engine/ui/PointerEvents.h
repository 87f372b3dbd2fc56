#pragma once

#include "engine/core/Math.h"

namespace Engine {

class GameObject;

// What a pointer did, as a UI element hears it (screen pixels, bottom-left origin).
struct PointerEventData {
    Vector2 position{0.0F};
    Vector2 pressPosition{0.0F};
    Vector2 delta{0.0F};
    int button = 0;
    GameObject* pressed = nullptr; // the element the press went to
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& data) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& data) = 0;
};

// A press and a release on the same element.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& data) = 0;
};

// A press that moved further than a tap: begin once, drag every frame it moves, end on release.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& /*data*/) {}
    virtual void OnDrag(const PointerEventData& data) = 0;
    virtual void OnEndDrag(const PointerEventData& /*data*/) {}
};

} // namespace Engine
