/*
 * Compares the accelerometer reading with a running average and, when they differ enough, pushes
 * the models under this object. Start prepares the filter factor, the squared threshold and the
 * first average, and Update depends on all three. Update counts the cooldown down and Shake checks
 * and renews it.
 */
#include "game/GameLogic/ShakeDetector.h"

#include "engine/core/CompositeFormat.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/GameLogic/Model.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace GameLogic {

namespace {
constexpr float CullDownSeconds = 2.0F;
}

void ShakeDetector::Start() {
    _lowPassFilterFactor = AccelerometerUpdateInterval / LowPassKernelWidthInSeconds;
    // Squared once, so that Update can compare it with a squared length and needs no root: 2
    // becomes 4.
    _shakeDetectionThreshold *= _shakeDetectionThreshold;
    // Starting from the present reading keeps gravity from looking like a jolt on the first frame.
    _lowPassValue = Engine::Input::Acceleration();
}

void ShakeDetector::Update() {
    const Engine::Vector3 acceleration = Engine::Input::Acceleration();
    // The factor is 1/60, so a sudden change of 6 moves the average by 0.1 and leaves 5.9 as the
    // delta.
    _lowPassValue += (acceleration - _lowPassValue) * std::clamp(_lowPassFilterFactor, 0.0F, 1.0F);
    const Engine::Vector3 delta = acceleration - _lowPassValue;
    _cullDown -= Engine::Time::DeltaTime();
    if (glm::dot(delta, delta) >= _shakeDetectionThreshold) {
        Shake();
        Engine::Debug::Log(
            Engine::CompositeFormat::Format("Shake event detected at time {0}", Engine::Time::ElapsedTime())
                .value_or("Shake event detected"));
    }
}

void ShakeDetector::Shake() {
    if (_cullDown > 0.0F) {
        return;
    }
    _cullDown = CullDownSeconds;
    const Engine::Transform& container = GetTransform();
    // Only direct children are visited, and those without a Model are passed over.
    for (std::size_t i = 0; i < container.ChildCount(); ++i) {
        if (Model* model = container.GetChild(i).GetGameObject().GetComponent<Model>()) {
            model->AddForce();
        }
    }
}

} // namespace GameLogic
