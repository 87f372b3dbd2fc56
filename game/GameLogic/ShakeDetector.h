#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace GameLogic {

// Lives on "ObjectsContainer": a jolt of the device (the accelerometer against its slow average) gives every
// item on the field a push up, at most once every two seconds.
class ShakeDetector final : public Engine::Component {
public:
    static constexpr float AccelerometerUpdateInterval = 1.0F / 60.0F;
    static constexpr float LowPassKernelWidthInSeconds = 1.0F;

protected:
    void Start() override;
    void Update() override;

private:
    void Shake();

    float _shakeDetectionThreshold = 2.0F;
    float _lowPassFilterFactor = 0.0F;
    Engine::Vector3 _lowPassValue{0.0F};
    float _cullDown = 2.0F;
};

} // namespace GameLogic
