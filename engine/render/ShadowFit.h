#pragma once

#include "engine/core/Math.h"
#include "engine/render/RenderList.h"

namespace Engine {

// Where the shadow map looks from: an orthographic box along the light, as small as the part of the scene
// the camera sees allows (so its texels are spent where they show), deep enough to hold every shadow caster
// in front of that part.
struct ShadowView {
    bool valid = false; // false: nothing casts a shadow into the view
    Matrix4x4 view{1.0F};
    Matrix4x4 projection{1.0F};
};

// mapSize is the shadow map's side in texels: the box moves in whole texels so shadow edges don't crawl.
ShadowView FitShadow(const RenderList& list, int mapSize);

} // namespace Engine
