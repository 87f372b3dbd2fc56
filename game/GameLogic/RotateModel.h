#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace GameLogic {

// Turns its object steadily about a local axis: the stands of the new-items window. It keeps still while
// the game runs at any speed but normal (paused, or slowed by a window).
class RotateModel final : public Engine::Component {
public:
    Engine::Vector3 rotationVector{0.0F, 1.0F, 0.0F};

    void Stop() { _rotationSpeed = 0.0F; }
    [[nodiscard]] float RotationSpeed() const { return _rotationSpeed; }

protected:
    void Update() override;

private:
    float _rotationSpeed = 50.0F; // degrees per second
};

} // namespace GameLogic
