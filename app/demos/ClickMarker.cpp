/*
 * On a press of the main button, sends a ray from the camera through the pointer to the floor
 * plane y = 0, moves its object there and logs the place; presses that miss the floor area or hit
 * the card change nothing.
 */
#include "app/demos/ClickMarker.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"

#include <cstdio>

namespace Demos {

void ClickMarker::Update() {
    if (!Engine::Input::GetMouseButtonDown(0)) {
        return;
    }
    const Engine::Vector2 point = Engine::Input::MousePosition();
    if (card && DemoCard::LayoutFor(Engine::Screen::Width(), Engine::Screen::Height()).card.Contains(point)) {
        return;
    }
    const Engine::Camera* camera = Engine::Camera::Main();
    if (!camera) {
        return;
    }
    const Engine::Ray ray = camera->ScreenPointToRay(point);
    // A ray level with the floor or rising never meets it; nor does one that starts below it.
    if (ray.direction.y > -1e-6F || ray.origin.y < 0.0F) {
        return;
    }
    // Solves origin.y + t * direction.y = 0 for t: from height 10 with direction.y -0.5, t is 20.
    const Engine::Vector3 hit = ray.GetPoint(-ray.origin.y / ray.direction.y);
    // The rectangle's y axis holds the world's z.
    if (!floorArea.Contains({hit.x, hit.z})) {
        return;
    }
    GetTransform().SetPosition({hit.x, heightAboveFloor, hit.z});
    // Lets the marker start hidden and appear with its first valid press.
    if (auto* renderer = GetComponent<Engine::MeshRenderer>()) {
        renderer->SetEnabled(true);
    }
    char line[64];
    std::snprintf(line, sizeof line, "marker %.3f %.3f", static_cast<double>(hit.x),
                  static_cast<double>(hit.z));
    Engine::Debug::Log(line);
}

} // namespace Demos
