#pragma once

#include "engine/core/Math.h"
#include "engine/render/DrawList2D.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace Engine {

// One corner of a 2D quad as the overlay shader reads it.
struct OverlayVertex {
    Vector2 position; // pixels, origin bottom-left
    Vector2 local;    // pixels from the rectangle's centre
    Vector4 shape;    // half width, half height, corner radius, outline width
    Vector4 shadow;   // shadow offset x and y, shadow softness, texture page (0 none, 1 glyphs, 2 sprites)
    Vector2 uv;
    std::array<std::uint8_t, 4> color;
    std::array<std::uint8_t, 4> colorTop;
    std::array<std::uint8_t, 4> outlineColor;
    std::array<std::uint8_t, 4> shadowColor;
};

// A run of quads drawn with one call: the same clip rectangle (empty: none).
struct OverlayBatch {
    std::uint32_t firstQuad = 0;
    std::uint32_t quadCount = 0;
    Rect clip;
};

// Turns a frame's 2D draw list into one vertex array and as few draw calls as the clip rectangles allow:
// both atlases are bound at once, so changing texture page needs no new call. Quads that cannot show
// (no area, nothing visible, wholly clipped) are left out. No GPU work: the renderer uploads the result.
class OverlayBatcher {
public:
    void Build(const DrawList2D& list);

    // Four corners per quad: bottom-left, bottom-right, top-left, top-right.
    [[nodiscard]] std::span<const OverlayVertex> Vertices() const { return _vertices; }
    [[nodiscard]] std::span<const OverlayBatch> Batches() const { return _batches; }
    [[nodiscard]] std::size_t QuadCount() const { return _vertices.size() / 4; }
    [[nodiscard]] bool UsesPage(TexturePage page) const { return _usesPage[static_cast<std::size_t>(page)]; }

private:
    void AddQuad(const Quad2D& quad, const Rect& clip);

    std::vector<OverlayVertex> _vertices;
    std::vector<OverlayBatch> _batches;
    std::array<bool, 3> _usesPage{};
};

} // namespace Engine
