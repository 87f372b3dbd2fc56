/*
 * Finds cameras and converts points between world, camera and screen space. The constructor and
 * destructor maintain a shared list of live cameras, which Main and WithTag scan for the first
 * usable one in a world. WorldToScreenPoint goes through the view and projection matrices,
 * ScreenToWorldPoint undoes both, and ScreenPointToRay starts from ScreenToWorldPoint at the near
 * plane. No matrix is cached, so a change to the transform, the public fields or the screen size
 * shows in the next call.
 */
#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

namespace Engine {

namespace {

// Every camera alive, in the order they were made, so that finding the main one costs no scene walk
// (game code asks for it often). Main thread only, like all scene code.
std::vector<Camera*>& Cameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}

// The shared list spans all worlds and also holds disabled cameras, so each search has to filter
// by state and by world. An object waiting for destruction is skipped although its camera is still
// listed.
bool Usable(const Camera& camera, const World& world) {
    return camera.IsActiveAndEnabled() && &camera.GetGameObject().GetWorld() == &world &&
           !camera.GetGameObject().IsDestroyPending();
}

} // namespace

Camera::Camera() {
    Cameras().push_back(this);
}

Camera::~Camera() {
    // std::erase keeps the order of the others, on which the "first camera" rule of the searches
    // rests.
    std::erase(Cameras(), this);
}

Camera* Camera::Main() {
    const World* world = World::TryCurrent();
    return world ? Main(*world) : nullptr;
}

Camera* Camera::Main(const World& world) {
    if (Camera* tagged = WithTag(world, "MainCamera")) {
        return tagged;
    }
    const auto& cameras = Cameras();
    const auto found =
        std::find_if(cameras.begin(), cameras.end(), [&world](const Camera* c) { return Usable(*c, world); });
    return found == cameras.end() ? nullptr : *found;
}

Camera* Camera::WithTag(std::string_view tag) {
    const World* world = World::TryCurrent();
    return world ? WithTag(*world, tag) : nullptr;
}

Camera* Camera::WithTag(const World& world, std::string_view tag) {
    const auto& cameras = Cameras();
    const auto found = std::find_if(cameras.begin(), cameras.end(), [&](const Camera* c) {
        return Usable(*c, world) && c->GetGameObject().CompareTag(tag);
    });
    return found == cameras.end() ? nullptr : *found;
}

Matrix4x4 Camera::ViewMatrix() const {
    const Transform& t = GetTransform();
    const Vector3 eye = t.Position();
    return glm::lookAtLH(eye, eye + t.Forward(), t.Up());
}

Matrix4x4 Camera::ProjectionMatrix(float aspect) const {
    // Zero, negative and NaN aspects all fail the comparison and become 1.
    aspect = aspect > 0.0F ? aspect : 1.0F;
    if (orthographic) {
        // A half height of 5 with an aspect of 1.6 gives a view from -8 to 8 across and -5 to 5
        // up.
        const float h = orthographicSize;
        const float w = h * aspect;
        return glm::orthoLH_NO(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearClipPlane, farClipPlane);
}

float Camera::ScreenAspect() {
    return Screen::Height() > 0 ? static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height())
                                : 1.0F;
}

Ray Camera::ScreenPointToRay(Vector2 screenPoint) const {
    const Vector3 nearPoint = ScreenToWorldPoint({screenPoint, nearClipPlane});
    if (orthographic) {
        return {nearPoint, glm::normalize(GetTransform().Forward())};
    }
    // Perspective rays fan out from the eye, so the direction is taken from the eye to the near
    // point; this needs a near plane at a distance above zero.
    return {nearPoint, glm::normalize(nearPoint - GetTransform().Position())};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& worldPoint) const {
    const Vector4 view = ViewMatrix() * Vector4(worldPoint, 1.0F);
    const Vector4 clip = ProjectionMatrix(ScreenAspect()) * view;
    // Orthographic clip space has w = 1; a point at the eye of a perspective camera has no screen position.
    const float w = std::abs(clip.w) > 1e-12F ? clip.w : 1e-12F;
    const Vector2 ndc = Vector2(clip) / w;
    // On a screen 1920 wide, ndc.x = 0.5 gives 0.75 * 1920 = 1440. Behind a perspective camera w
    // is negative and x and y come out mirrored; the negative z is how a caller can tell.
    return {(ndc.x * 0.5F + 0.5F) * static_cast<float>(Screen::Width()),
            (ndc.y * 0.5F + 0.5F) * static_cast<float>(Screen::Height()), view.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screenPoint) const {
    const float width = static_cast<float>(std::max(Screen::Width(), 1));
    const float height = static_cast<float>(std::max(Screen::Height(), 1));
    const Vector2 ndc(screenPoint.x / width * 2.0F - 1.0F, screenPoint.y / height * 2.0F - 1.0F);
    const Matrix4x4 projection = ProjectionMatrix(ScreenAspect());
    // Camera space: x and y grow with the distance for a perspective view, not for an orthographic one.
    Vector3 view;
    // Both projections are symmetric about the view axis, so dividing by the diagonal entries is
    // enough to undo x and y. With a 90 degree field of view projection[1][1] is 1, so ndc.y = 0.5
    // at distance 10 gives y = 5.
    if (orthographic) {
        view = {ndc.x / projection[0][0], ndc.y / projection[1][1], screenPoint.z};
    } else {
        view = {ndc.x * screenPoint.z / projection[0][0], ndc.y * screenPoint.z / projection[1][1],
                screenPoint.z};
    }
    return Vector3(glm::inverse(ViewMatrix()) * Vector4(view, 1.0F));
}

} // namespace Engine
