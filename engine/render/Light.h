#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace Engine {

// A directional light, such as the sun: its light travels along its transform's forward. The first active
// one lights the scene and casts the shadows; a scene without one has only the ambient light.
class Light final : public Component {
public:
    using IndexedAs = Light; // found by the render list through the world's index
    Color color = Color::FromHex(0xFFF1DC);
    float intensity = 1.0F;
    float shadowStrength = 1.0F; // 0: no shadows, 1: the shadowed side gets only the ambient light
};

} // namespace Engine
