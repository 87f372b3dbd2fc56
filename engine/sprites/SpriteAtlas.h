#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace Engine {

struct SpriteInfo {
    Rect uv;             // texture coordinates within the atlas (0..1, v up)
    float aspect = 1.0F; // width over height of the drawing
};

// Every sprite of the game (resources/UI/Sprites/*.svg) rasterised into one RGBA atlas (row 0 at the
// bottom, straight alpha), found by file name without extension. Built on first use; works without a window.
class SpriteAtlas {
public:
    static SpriteAtlas& Instance();
    [[nodiscard]] const SpriteInfo* Find(std::string_view name) const;
    [[nodiscard]] int Width() const;
    [[nodiscard]] int Height() const;
    [[nodiscard]] const std::vector<std::uint8_t>& Pixels() const;
    [[nodiscard]] std::uint64_t Version() const;
};

} // namespace Engine
