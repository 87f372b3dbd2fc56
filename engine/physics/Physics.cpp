/*
 * Forwards static calls to the current PhysicsWorld: without one a ray cast simply misses, while
 * the gravity calls need a world to be set.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsWorld.h"

namespace Engine {

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask, RaycastHit& hit) {
    PhysicsWorld* world = PhysicsWorld::TryCurrent();
    return world && world->Raycast(ray, maxDistance, layerMask, hit);
}

Vector3 Physics::Gravity() {
    return PhysicsWorld::Current().Gravity();
}

void Physics::SetGravity(const Vector3& gravity) {
    PhysicsWorld::Current().SetGravity(gravity);
}

} // namespace Engine
