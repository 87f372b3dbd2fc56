#pragma once

// The typed way back from a Bullet object to the component that owns it; for engine/physics sources only.
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

namespace Engine {

class Collider;
class GameObject;
class Rigidbody;

namespace Detail {

// Every Bullet object of ours points at its owner: a static collider or a rigid body, told apart by the
// user index, so that nothing is ever cast from an untyped pointer blindly.
class BodyLink {
public:
    static void Link(btCollisionObject& object, Collider& owner);
    static void Link(btCollisionObject& object, Rigidbody& owner);

    [[nodiscard]] static Rigidbody* RigidbodyOf(const btCollisionObject& object);
    // The collider that was hit; part is the child index of a compound shape, -1 for a single shape.
    [[nodiscard]] static Collider* ColliderOf(const btCollisionObject& object, int part);
    [[nodiscard]] static GameObject* GameObjectOf(const btCollisionObject& object);

private:
    enum class Kind : int { StaticCollider = 1, Rigidbody = 2 };
    [[nodiscard]] static Kind KindOf(const btCollisionObject& object) {
        return static_cast<Kind>(object.getUserIndex());
    }
};

} // namespace Detail
} // namespace Engine
