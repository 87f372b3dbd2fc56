#pragma once

#include "engine/core/Color.h"

namespace Engine {

// Lighting that belongs to the whole scene rather than to an object.
class RenderSettings {
public:
    // The light every surface gets from all around (the sky side a little more than the ground side).
    [[nodiscard]] static Color AmbientLight() { return _ambientLight; }
    static void SetAmbientLight(Color color) { _ambientLight = color; }

    // How far in front of the camera shadows are drawn: the shadow map's texels are spread over that much.
    [[nodiscard]] static float ShadowDistance() { return _shadowDistance; }
    static void SetShadowDistance(float distance) { _shadowDistance = distance; }

    // The layers (a bit per layer) whose meshes are drawn above the 2D pass, with their own depth and no
    // shadows: objects shown inside a window, which the window and its darkening would otherwise cover.
    [[nodiscard]] static unsigned AboveUiLayers() { return _aboveUiLayers; }
    static void SetAboveUiLayers(unsigned mask) { _aboveUiLayers = mask; }

private:
    static inline Color _ambientLight = Color::FromHex(0x5A6478);
    static inline float _shadowDistance = 50.0F;
    static inline unsigned _aboveUiLayers = 0;
};

} // namespace Engine
