#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <string_view>

namespace Engine {

class World;

// A view into the world from its object's pose: looking along the transform's forward, its up the
// transform's up. Screen points are pixels of the game's view (Screen), origin bottom-left.
class Camera final : public Component {
public:
    Camera();
    ~Camera() override;

    bool orthographic = false;
    float fieldOfView = 60.0F;     // vertical, degrees (perspective)
    float orthographicSize = 5.0F; // half the view's height in world units (orthographic)
    float nearClipPlane = 0.3F;
    float farClipPlane = 1000.0F;
    Color backgroundColor = Color::FromHex(0x2B3A55);
    float depth = 0.0F; // kept for game code that orders cameras; the main camera is drawn

    // The first active and enabled camera tagged "MainCamera", else the first active and enabled one,
    // in the order cameras were added; null when there is none.
    [[nodiscard]] static Camera* Main();
    [[nodiscard]] static Camera* Main(const World& world);
    // The first active and enabled camera whose object has the tag.
    [[nodiscard]] static Camera* WithTag(std::string_view tag);
    [[nodiscard]] static Camera* WithTag(const World& world, std::string_view tag);

    // World to camera space (left-handed: x right, y up, z forward).
    [[nodiscard]] Matrix4x4 ViewMatrix() const;
    // Camera space to clip space for a view of that width over height; depth maps to -1..1.
    [[nodiscard]] Matrix4x4 ProjectionMatrix(float aspect) const;
    // Width over height of the screen.
    [[nodiscard]] static float ScreenAspect();

    // The ray from the near plane through a screen point, into the scene.
    [[nodiscard]] Ray ScreenPointToRay(Vector2 screenPoint) const;
    // Pixels (x, y) of a world point, and its distance in front of the camera along its forward axis (z).
    [[nodiscard]] Vector3 WorldToScreenPoint(const Vector3& worldPoint) const;
    // The world point at pixel (x, y) and distance z in front of the camera: the inverse of
    // WorldToScreenPoint.
    [[nodiscard]] Vector3 ScreenToWorldPoint(const Vector3& screenPoint) const;
};

} // namespace Engine
