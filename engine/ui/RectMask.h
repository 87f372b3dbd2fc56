#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Engine {

class GameObject;

// Clips the graphics under it (itself included) to its screen rect; nested masks intersect.
class RectMask : public Component {
public:
    // The clip rect for an object's graphics in screen pixels; empty when no mask is above it.
    [[nodiscard]] static Rect ClipFor(const GameObject& object);
};

} // namespace Engine
