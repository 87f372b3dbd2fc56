#pragma once

#include "engine/core/Math.h"

namespace Demos {

// Tells a shake of the phone from its steady tilt: a change of 2 g against a one-second low-pass, at most
// one shake a second.
class ShakeSensor {
public:
    // Starts from a steady reading (the device's tilt when the scene starts).
    void Reset(const Engine::Vector3& acceleration) { _lowPass = acceleration; }
    // Feeds this frame's acceleration; true when it makes a shake.
    bool Sample(const Engine::Vector3& acceleration, float unscaledDeltaTime);

private:
    Engine::Vector3 _lowPass{0.0F};
    float _cooldown = 0.0F;
};

} // namespace Demos
