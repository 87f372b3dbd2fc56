/*
 * Keeps a downward-looking camera fitted to the field and writes what the window tests read to the
 * log. Start places the camera before it logs the probes, because most of them are world points
 * projected through that camera. Update then refits the camera each frame, which does nothing
 * until the pose or the screen's shape changes, and feeds the shake sensor.
 */
#include "app/demos/DemoController.h"

#include "app/demos/DemoCard.h"
#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <glm/gtc/constants.hpp>
#include <string>

namespace Demos {

namespace {

std::string Format(const char* format, double a, double b) {
    // Longer text is cut to fit and still terminated. Each call takes two numbers, so longer log
    // lines are joined from several calls.
    char text[96];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

void LogPoint(const char* name, Engine::Vector2 point) {
    Engine::Debug::Log(std::string("probe ") + name +
                       Format(" %.1f %.1f", static_cast<double>(point.x), static_cast<double>(point.y)));
}

void LogRect(const char* name, const Engine::Rect& rect) {
    Engine::Debug::Log(
        std::string("probe-rect ") + name +
        Format(" %.1f %.1f", static_cast<double>(rect.x), static_cast<double>(rect.y)) +
        Format(" %.1f %.1f", static_cast<double>(rect.width), static_cast<double>(rect.height)));
}

} // namespace

void DemoController::Start() {
    // The sensor gets a first reading here, before Update takes its first sample.
    _shake.Reset(Engine::Input::Acceleration());
    FrameCamera();
    LogProbes();
}

void DemoController::Update() {
    if (Engine::Input::GetKeyDown(Engine::KeyCode::Escape)) {
        Engine::Application::Quit();
    }
    FrameCamera();
    DetectShake();
}

void DemoController::FrameCamera() {
    if (!camera) {
        return;
    }
    // Straight down over the field: as high as it takes for the field to fit across and, with the room for
    // the card above it, from top to bottom.
    const float aspect = Engine::Camera::ScreenAspect();
    // Half the view angle in radians; its tangent is the half-span seen from top to bottom per
    // unit of camera height.
    const float halfTan = std::tan(camera->fieldOfView * 0.5F * glm::pi<float>() / 180.0F);
    const float spanZ = field.height + roomAboveField;
    // Each direction asks for its own height and the larger one shows both. With the default field
    // spanZ is 13, so at aspect 0.5625 the width needs 6.04 / halfTan and the depth 6.5 / halfTan:
    // depth wins. Below an aspect of about 0.523 the width decides.
    const float height = std::max(field.width * 0.5F / (halfTan * aspect), spanZ * 0.5F / halfTan);
    // The rectangle's y is the world's z. The centre includes the room for the card: by default z
    // is -3.4 + 6.5 = 3.1.
    const Engine::Vector3 pose(field.x + field.width * 0.5F, height, field.y + spanZ * 0.5F);
    // Equal inputs give exactly equal floats, so the comparison holds and the log gets one line
    // per change, not one per frame. The aspect is compared too, since it can change while the
    // depth still decides the pose.
    if (pose == _cameraPose && aspect == _cameraAspect) {
        return;
    }
    _cameraPose = pose;
    _cameraAspect = aspect;
    camera->GetTransform().SetPosition(pose);
    camera->GetTransform().SetEulerAngles({90.0F, 0.0F, 0.0F});
    Engine::Debug::Log(
        "camera" + Format(" %.4f %.4f", static_cast<double>(pose.x), static_cast<double>(pose.y)) +
        Format(" %.4f fov %.4f", static_cast<double>(pose.z), static_cast<double>(camera->fieldOfView)));
}

void DemoController::LogProbes() const {
    const int width = Engine::Screen::Width();
    const int height = Engine::Screen::Height();
    const DemoCard::Layout layout = DemoCard::LayoutFor(width, height);
    const float scale = std::min(static_cast<float>(height) / 960.0F, static_cast<float>(width) / 540.0F);
    // A bare spot of the panel: 12 units up is below the subtitle, which starts 22 up.
    LogPoint("card", {layout.card.x + layout.card.width - 30.0F * scale, layout.card.y + 12.0F * scale});
    LogPoint("sprite", {layout.sprites[0].x + layout.sprites[0].width * 0.5F,
                        layout.sprites[0].y + layout.sprites[0].height * 0.5F});
    LogRect("title", layout.title);
    LogRect("subtitle", layout.subtitle);
    // The probes above need only the screen's size; those below need the camera to project and the
    // light for its direction.
    if (!camera || !light) {
        return;
    }
    const auto screen = [this](const Engine::Vector3& world) {
        return Engine::Vector2(camera->WorldToScreenPoint(world));
    };
    const Engine::Vector3 toward = light->GetTransform().Forward();
    if (litSphere) {
        // The point of the sphere that faces the light squarely.
        LogPoint("lit", screen(litSphere->Position() - toward * sphereRadius));
    }
    // Only a light pointing downwards reaches the floor, and the check also keeps the division
    // below away from zero.
    if (shadowCaster && toward.y < 0.0F) {
        // Where the light puts the shadow of a point high on the caster's axis.
        const Engine::Vector3 base = shadowCaster->Position();
        const Engine::Vector3 high(base.x, shadowCasterHeight * 0.6F, base.z);
        // Follows the light down to y = 0: from height 2 with toward.y = -0.5 the factor is 4, and
        // 2 - 0.5 * 4 = 0.
        LogPoint("shadow", screen(high + toward * (high.y / -toward.y)));
    }
    LogPoint("floor", screen(openFloor));
    LogPoint("click", screen(clickFloor));
}

void DemoController::DetectShake() {
    // Unscaled time keeps the sensor's timing independent of the game's time scale.
    if (_shake.Sample(Engine::Input::Acceleration(), Engine::Time::UnscaledDeltaTime())) {
        Engine::Debug::Log("shake");
    }
}

} // namespace Demos
