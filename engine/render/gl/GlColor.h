#pragma once

#include "engine/core/Color.h"
#include "engine/core/Math.h"

#include <cmath>

namespace Engine {

// Authored colours are sRGB; light is added up in linear values (the same 2.2 curve the shaders use).
inline Vector3 LinearRgb(const Color& c) {
    return {std::pow(c.r, 2.2F), std::pow(c.g, 2.2F), std::pow(c.b, 2.2F)};
}

} // namespace Engine
