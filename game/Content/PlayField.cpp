/*
 * Builds the walled box that items fall into, along with the camera above it and the light. Build
 * places the floor, four walls and an unseen lid as slabs, then asks CameraPosition and
 * FieldOfView for a view that suits the current screen. Those two depend only on the screen size
 * and constants, and both go through ScreenBuilder's canvas size, so the field lines up with the
 * HUD's bands without needing a HUD to exist. They must be used as a pair: the position is worked
 * out from that same field of view.
 */
#include "game/Content/PlayField.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "game/Content/Hud/HudLayout.h"
#include "game/Content/Look/ScreenBuilder.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace Content {

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Vector3;

constexpr float WallThickness = PlayField::WallThickness;
constexpr float VisibleWallHeight = PlayField::VisibleWallHeight;
constexpr float Degrees = 3.14159265F / 180.0F;
// World units the walls keep from the screen's sides.
constexpr float SideClearance = 0.15F;
// Items spawn up to y = 9 and bounce: the colliders reach far above what is drawn.
constexpr float ColliderWallHeight = 14.0F;

// The visible box and the collider have separate sizes, and colliderCenter is relative to the
// slab's own centre. When visible is false no renderer is added, so visibleSize and color are
// unused, as for the lid.
GameObject& Slab(GameObject& parent, const char* name, Vector3 center, Vector3 visibleSize,
                 Vector3 colliderSize, Vector3 colliderCenter, Color color, bool visible) {
    GameObject& slab = GameObject::Create(name);
    slab.GetTransform().SetParent(&parent.GetTransform(), false);
    slab.GetTransform().SetLocalPosition(center);
    if (visible) {
        auto& renderer = slab.AddComponent<Engine::MeshRenderer>(std::make_shared<const Engine::Mesh>(
            Engine::MeshBuilder::RoundedBox(visibleSize, 0.08F, 3, color)));
        renderer.castShadows = false;
    }
    auto& collider = slab.AddComponent<Engine::BoxCollider>();
    collider.SetSize(colliderSize);
    collider.SetCenter(colliderCenter);
    return slab;
}

} // namespace

GameObject& PlayField::Build() {
    GameObject& field = GameObject::Create("PlayField");
    const float width = MaxX - MinX;
    const float length = MaxZ - MinZ;
    const float centerZ = (MinZ + MaxZ) * 0.5F;
    const Color floorColor = Color::FromHex(0xF3E3C7);
    const Color wallColor = Color::FromHex(0xE0B98A);

    // Half a unit thick and centred at -0.25, so its top face is at y = 0. The collider reaches 2
    // units past the play area on each side, under the walls and beyond.
    Slab(field, "Floor", {0, -0.25F, centerZ}, {width + 2 * WallThickness, 0.5F, length + 2 * WallThickness},
         {width + 4, 0.5F, length + 4}, {0, 0, 0}, floorColor, true);
    const float wallY = VisibleWallHeight * 0.5F;
    const Vector3 sideVisible{WallThickness, VisibleWallHeight, length + 2 * WallThickness};
    const Vector3 sideCollider{WallThickness, ColliderWallHeight, length + 2 * WallThickness};
    // Lifts the taller collider so that it starts at the floor like the visible wall: wallY plus
    // this offset is 7, half of 14, so it spans y = 0 to 14.
    const Vector3 up{0, (ColliderWallHeight - VisibleWallHeight) * 0.5F, 0};
    // Each wall's centre is half a thickness outside the limit, which puts its inner face exactly
    // on it. The side walls also run past both ends to cover the corners, so the end walls need
    // only the inner width.
    Slab(field, "WallLeft", {MinX - WallThickness * 0.5F, wallY, centerZ}, sideVisible, sideCollider, up,
         wallColor, true);
    Slab(field, "WallRight", {MaxX + WallThickness * 0.5F, wallY, centerZ}, sideVisible, sideCollider, up,
         wallColor, true);
    const Vector3 endVisible{width, VisibleWallHeight, WallThickness};
    const Vector3 endCollider{width, ColliderWallHeight, WallThickness};
    Slab(field, "WallNear", {0, wallY, MinZ - WallThickness * 0.5F}, endVisible, endCollider, up, wallColor,
         true);
    Slab(field, "WallFar", {0, wallY, MaxZ + WallThickness * 0.5F}, endVisible, endCollider, up, wallColor,
         true);
    // Spans y = 13.75 to 14.25, overlapping the tops of the wall colliders so that no gap is left
    // between them.
    Slab(field, "Lid", {0, ColliderWallHeight, centerZ}, {}, {width + 2, 0.5F, length + 2}, {0, 0, 0},
         wallColor, false);

    // Straight down from above, the field between the HUD's top band and the cells' row below it.
    GameObject& camera = GameObject::Create("GameplayCamera");
    camera.SetTag(CameraTag);
    // The screen size is read once, here; Build does nothing to follow a later change.
    camera.GetTransform().SetPosition(CameraPosition(Engine::Screen::Width(), Engine::Screen::Height()));
    camera.GetTransform().SetEulerAngles({90, 0, 0});
    auto& view = camera.AddComponent<Engine::Camera>();
    view.fieldOfView = FieldOfView(Engine::Screen::Width(), Engine::Screen::Height());
    view.backgroundColor = Color::FromHex(0x8FC9E8);

    GameObject& sun = GameObject::Create("Sun");
    sun.GetTransform().SetEulerAngles({60, -30, 0});
    sun.AddComponent<Engine::Light>();
    return field;
}

// Looking straight down, a screen's share f of its height from the bottom shows z = cameraZ + (2f - 1) d t on
// the plane of the walls' tops, d below the camera, where t is the tangent of half the field of view.
Vector3 PlayField::CameraPosition(int screenWidth, int screenHeight) {
    const float width = static_cast<float>(std::max(screenWidth, 1));
    const float height = static_cast<float>(std::max(screenHeight, 1));
    // The HUD's canvas is this many units high: the bands stand at fixed units from its edges.
    const float unitsHigh =
        Look::ScreenBuilder::CanvasSizeFor(std::max(screenWidth, 1), std::max(screenHeight, 1)).y;
    // Bottom and top are the shares of the screen's height between which the field may show, both
    // counted from the bottom edge. The two HUD distances together must stay below unitsHigh, or
    // the divisor of byHeight is no longer positive.
    const float bottom = HudLayout::FieldBottom / unitsHigh;
    const float top = 1.0F - HudLayout::FieldTop / unitsHigh;
    const float tangent = std::tan(FieldOfView(screenWidth, screenHeight) * 0.5F * Degrees);
    const float nearZ = MinZ - WallThickness;
    const float farZ = MaxZ + WallThickness;
    const float halfWidth = MaxX + WallThickness + SideClearance;
    // At distance d the view spans 2 * d * tangent in z, of which top - bottom is free. A length
    // of 12 with a tangent of 0.5 and shares 0.9 and 0.3 needs 12 / 0.6 = 20.
    const float byHeight = (farZ - nearZ) / (2.0F * tangent * (top - bottom));
    // Half the view's width at distance d is d * tangent * width / height, and it must hold the
    // half field, a wall and the clearance.
    const float byWidth = halfWidth / (tangent * width / height);
    // The farther of the two satisfies both limits; the nearer would cut off the field in the
    // other direction.
    const float distance = std::max(byHeight, byWidth);
    const float middle = (top + bottom) * 0.5F;
    // Puts the field's middle at the middle of the free share. With middle = 0.6, distance 20 and
    // tangent 0.5 the camera moves 2 units towards the near end, so the field appears higher on
    // the screen.
    const float z = (nearZ + farZ) * 0.5F - (2.0F * middle - 1.0F) * distance * tangent;
    // The distance is measured from the walls' tops, hence the added wall height.
    return {0.0F, VisibleWallHeight + distance, z};
}

// Widens the view on canvases taller than the reference, so that one canvas unit covers the same
// share of the view's slope on every screen. At 1080 x 2400 the canvas is 2400 units high and the
// tangent grows by 1.25; at 9:16 or wider the result is CameraFieldOfView itself.
float PlayField::FieldOfView(int screenWidth, int screenHeight) {
    // Sizes below 1 are raised to 1, so a window with no area cannot lead to a division by zero.
    const float unitsHigh =
        Look::ScreenBuilder::CanvasSizeFor(std::max(screenWidth, 1), std::max(screenHeight, 1)).y;
    const float tangent =
        std::tan(CameraFieldOfView * 0.5F * Degrees) * unitsHigh / Look::ScreenBuilder::ReferenceResolution.y;
    return 2.0F * std::atan(tangent) / Degrees;
}

} // namespace Content
