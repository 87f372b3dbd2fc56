#pragma once

#include "engine/core/Color.h"
#include "engine/core/Math.h"

#include <cstdint>
#include <span>
#include <vector>

namespace Engine {

// Which texture a 2D quad samples: none (a shape drawn by its signed distance), the glyph atlas (alpha),
// or the sprite atlas (colour).
enum class TexturePage : std::uint8_t { None, Glyphs, Sprites };

// One quad of the 2D pass, in screen pixels with the origin bottom-left. A quad without texture is a
// rounded rectangle with an optional outline, a vertical gradient and a soft shadow, all drawn by one
// distance-field shader; a textured quad multiplies its texels by its colour.
struct Quad2D {
    Rect rect;
    Color color = Color::White();    // fill, or the bottom colour of a gradient
    Color colorTop = Color::White(); // the top colour; equal to color for a flat fill
    float cornerRadius = 0.0F;       // pixels
    float outlineWidth = 0.0F;       // pixels, drawn inside the rectangle
    Color outlineColor = Color::Clear();
    float shadowSoftness = 0.0F; // pixels of blur of a shadow drawn under the shape; 0: none
    Vector2 shadowOffset{0.0F, 0.0F};
    Color shadowColor = Color::Clear();
    TexturePage page = TexturePage::None;
    Rect uv; // texture coordinates (0..1, v up) within the page
    // Only the part of the quad inside the clip rectangle is drawn (scroll views); empty: no clip.
    Rect clip;
};

// The 2D pass of one frame, in draw order (later quads are drawn above earlier ones).
class DrawList2D {
public:
    void Add(const Quad2D& quad) { _quads.push_back(quad); }
    void Append(const DrawList2D& other) {
        _quads.insert(_quads.end(), other._quads.begin(), other._quads.end());
    }
    void Clear() { _quads.clear(); }
    [[nodiscard]] const std::vector<Quad2D>& Quads() const { return _quads; }
    [[nodiscard]] std::span<Quad2D> EditQuads() { return _quads; }

private:
    std::vector<Quad2D> _quads;
};

// What a scene object draws in the 2D pass (canvas elements, the demo's card). The world indexes the
// components that implement it; each frame the active ones are drawn by ascending order, then in hierarchy
// order.
class IDrawable2D {
public:
    using IndexedAs = IDrawable2D;

    virtual ~IDrawable2D() = default;
    [[nodiscard]] virtual int DrawOrder() const { return 0; }
    virtual void Draw(DrawList2D& list) const = 0;
};

// What decides, before a frame's 2D pass, which parts of the UI it leaves out (Transform::SetDrawCulled): a
// scroll list culls its rows outside the viewport. The world indexes the active ones; each runs once per
// render list, after layout may have changed and before anything is drawn.
class ICuller2D {
public:
    using IndexedAs = ICuller2D;

    virtual ~ICuller2D() = default;
    virtual void CullForDrawing() = 0;
};

} // namespace Engine
