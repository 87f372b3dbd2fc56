#pragma once

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/DrawList2D.h"
#include "engine/text/GlyphAtlas.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Where text sits in its box, as the common UI text anchors name it.
enum class TextAlignment : std::uint8_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct TextStyle {
    float fontSize = 32.0F; // pixels per em
    bool bold = false;
    Color color = Color::White();
    TextAlignment alignment = TextAlignment::UpperLeft;
    bool wrap = true;         // break lines at the box's width
    float lineSpacing = 1.0F; // multiple of the face's line height
    bool richText = true;     // honour <color=...>, <b>, <sprite name="...">
};

// One glyph placed in the box: pixels relative to the box's lower-left corner, texture coordinates in the
// glyph atlas.
struct GlyphQuad {
    Rect rect;
    Rect uv;
    Color color;
};

// An inline sprite (<sprite name="coin">) placed in the box, one line high.
struct SpriteQuad {
    std::string name;
    Rect rect;
    Color color = Color::White();
};

struct TextLayoutResult {
    std::vector<GlyphQuad> glyphs;
    std::vector<SpriteQuad> sprites;
    Vector2 preferredSize{0.0F}; // the size the text needs (width of the longest line, height of all lines)
    int lineCount = 0;
};

// Shapes and places text (UTF-8, Latin and Cyrillic) with the game's face, rasterising the glyphs it needs
// into the glyph atlas. Works without a window. Glyph texture coordinates fit the atlas for the rest of the
// frame (see GlyphAtlas); a layout kept across frames is made again when GlyphAtlas::Version() has changed.
// Shaped runs and glyphs are cached, so laying out the same texts every frame is cheap.
class TextLayout {
public:
    static TextLayoutResult Layout(std::string_view text, const TextStyle& style, Vector2 boxSize);
    // Adds a laid-out text to a 2D draw list, its box's lower-left corner at box.x, box.y.
    static void AppendTo(DrawList2D& list, const TextLayoutResult& layout, const Rect& box);
};

} // namespace Engine
