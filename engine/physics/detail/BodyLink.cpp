/*
 * Stores the owner's address and a kind tag in each Bullet object, then reads the tag to choose
 * the cast back. Bullet's default user index of -1 matches neither kind, so lookups on an unlinked
 * object return null.
 */
#include "engine/physics/detail/BodyLink.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace Engine::Detail {

void BodyLink::Link(btCollisionObject& object, Collider& owner) {
    object.setUserIndex(static_cast<int>(Kind::StaticCollider));
    // The address is stored as a Collider pointer even for a derived collider, and must be cast
    // back to exactly that type.
    object.setUserPointer(&owner);
}

void BodyLink::Link(btCollisionObject& object, Rigidbody& owner) {
    object.setUserIndex(static_cast<int>(Kind::Rigidbody));
    object.setUserPointer(&owner);
}

Rigidbody* BodyLink::RigidbodyOf(const btCollisionObject& object) {
    return KindOf(object) == Kind::Rigidbody ? static_cast<Rigidbody*>(object.getUserPointer()) : nullptr;
}

Collider* BodyLink::ColliderOf(const btCollisionObject& object, int part) {
    switch (KindOf(object)) {
    case Kind::StaticCollider:
        return static_cast<Collider*>(object.getUserPointer());
    case Kind::Rigidbody:
        // A body may have several colliders, so it picks the one for this part.
        return static_cast<Rigidbody*>(object.getUserPointer())->ColliderOfPart(part);
    }
    return nullptr;
}

GameObject* BodyLink::GameObjectOf(const btCollisionObject& object) {
    switch (KindOf(object)) {
    case Kind::StaticCollider:
        return &static_cast<Collider*>(object.getUserPointer())->GetGameObject();
    case Kind::Rigidbody:
        return &static_cast<Rigidbody*>(object.getUserPointer())->GetGameObject();
    }
    return nullptr;
}

} // namespace Engine::Detail
