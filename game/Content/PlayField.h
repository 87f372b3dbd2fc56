#pragma once

#include "engine/core/Math.h"

namespace Engine {
class GameObject;
}

namespace Content {

// The walled field the items fall onto: x in [-3, 3], z in [-3, 6.5], the floor's top at y = 0.
struct PlayField {
    static constexpr float MinX = -3.0F;
    static constexpr float MaxX = 3.0F;
    static constexpr float MinZ = -3.0F;
    static constexpr float MaxZ = 6.5F;
    static constexpr const char* CameraTag = "GameplayCamera";
    static constexpr float WallThickness = 0.4F;
    static constexpr float VisibleWallHeight = 0.6F;
    // The vertical field of view on a screen of 9:16 or wider.
    static constexpr float CameraFieldOfView = 40.0F;

    // Builds the floor, the walls (low to the eye, tall to the items, with a lid far above the spawn
    // heights), the top-down camera tagged "GameplayCamera" framed for a portrait screen with room for the
    // holder cells below the field, and the warm light. Returns the field's root object.
    static Engine::GameObject& Build();
    // Where the top-down camera stands for a screen of that size: high enough, and moved along the field, so
    // that the field with its walls fills the frame between the HUD's top band and its row of cells, keeping
    // clear of both and of the screen's sides.
    [[nodiscard]] static Engine::Vector3 CameraPosition(int screenWidth, int screenHeight);
    // The camera's vertical field of view for a screen of that size: on a screen taller than 9:16 it opens
    // as the canvases grow higher, so that the view's width stays that of the reference. What stands at a
    // place of a canvas drawn through the camera (the holder cells under the HUD's row, the stands of the
    // new-items window) then keeps its size in canvas units on every shape.
    [[nodiscard]] static float FieldOfView(int screenWidth, int screenHeight);
};

} // namespace Content
