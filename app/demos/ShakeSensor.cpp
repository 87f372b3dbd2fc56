/*
 * Compares each reading with a slow running average of the readings, so that gravity and a held
 * tilt cancel out.
 */
#include "app/demos/ShakeSensor.h"

#include <algorithm>

namespace Demos {

namespace {
constexpr float Threshold = 2.0F;
constexpr float LowPassSeconds = 1.0F;
constexpr float Cooldown = 1.0F;
} // namespace

bool ShakeSensor::Sample(const Engine::Vector3& acceleration, float unscaledDeltaTime) {
    // Clamped: after a frame of a second or more the average equals the reading, and the jolt is
    // zero.
    const float factor = std::clamp(unscaledDeltaTime / LowPassSeconds, 0.0F, 1.0F);
    _lowPass += (acceleration - _lowPass) * factor;
    _cooldown -= unscaledDeltaTime;
    const Engine::Vector3 jolt = acceleration - _lowPass;
    // Squared lengths save a square root. A jolt during the cooldown is dropped, not kept.
    if (glm::dot(jolt, jolt) < Threshold * Threshold || _cooldown > 0.0F) {
        return false;
    }
    _cooldown = Cooldown;
    return true;
}

} // namespace Demos
