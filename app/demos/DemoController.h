#pragma once

#include "app/demos/ShakeSensor.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace Engine {
class Camera;
class Light;
class Transform;
} // namespace Engine

namespace Demos {

class DemoCard;

// Runs the render demo around its objects: keeps the floor framed whatever the window's shape, quits on
// Escape (or a phone's back key), reports shakes of the device, and at the start logs where the parts of the
// scene are on the screen ("probe NAME X Y", pixels from the bottom left) for the window tests to look at.
class DemoController final : public Engine::Component {
public:
    Engine::Ref<Engine::Camera> camera;
    Engine::Ref<Engine::Light> light;
    Engine::Ref<DemoCard> card;
    Engine::Ref<Engine::Transform> litSphere; // a sphere of sphereRadius, centred on its object
    float sphereRadius = 1.0F;
    Engine::Ref<Engine::Transform> shadowCaster; // an upright object standing on the floor
    float shadowCasterHeight = 1.0F;
    Engine::Vector3 openFloor{0.0F};  // a floor point nothing covers or shades
    Engine::Vector3 clickFloor{0.0F}; // another one, to click at

    // The field the camera keeps in view (x and z), and the room above it left for the card.
    Engine::Rect field{-3.4F, -3.4F, 6.8F, 10.2F};
    float roomAboveField = 2.8F;

protected:
    void Start() override;
    void Update() override;

private:
    void FrameCamera();
    void LogProbes() const;
    void DetectShake();

    Engine::Vector3 _cameraPose{0.0F};
    float _cameraAspect = 0.0F;
    ShakeSensor _shake;
};

} // namespace Demos
