/*
 * Adds a small turn to the object's rotation on each frame at normal time scale.
 */
#include "game/GameLogic/RotateModel.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace GameLogic {

void RotateModel::Update() {
    if (Engine::TimeState::Current().TimeScale() != 1.0F) {
        return;
    }
    Engine::Transform& transform = GetTransform();
    const Engine::Vector3 step = rotationVector * Engine::Time::DeltaTime() * _rotationSpeed;
    // Multiplying on the right turns about the object's own axes; with the defaults, a frame of
    // 0.02 s adds 1 degree.
    transform.SetLocalRotation(transform.LocalRotation() * Engine::EulerToQuaternion(step));
}

} // namespace GameLogic
