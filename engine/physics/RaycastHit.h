#pragma once

#include "engine/core/Math.h"

namespace Engine {

class Collider;
class GameObject;
class Rigidbody;

// Where a ray met a collider. The pointers are valid for the current call only; keep a Ref for longer.
struct RaycastHit {
    Vector3 point{0.0F};
    Vector3 normal{0.0F};
    float distance = 0.0F;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr; // null for a static collider
    GameObject* gameObject = nullptr;
};

} // namespace Engine
