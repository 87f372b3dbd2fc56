#pragma once

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/DrawList2D.h"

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
// into the glyph atlas. Works without a window.
class TextLayout {
public:
    static TextLayoutResult Layout(std::string_view text, const TextStyle& style, Vector2 boxSize);
    // Adds a laid-out text to a 2D draw list, its box's lower-left corner at box.x, box.y.
    static void AppendTo(DrawList2D& list, const TextLayoutResult& layout, const Rect& box);
};

// The glyphs rasterised so far, one alpha byte per pixel (row 0 at the bottom). Version() changes whenever
// pixels were added, so a renderer knows when to upload again.
class GlyphAtlas {
public:
    static GlyphAtlas& Instance();
    [[nodiscard]] int Width() const;
    [[nodiscard]] int Height() const;
    [[nodiscard]] const std::vector<std::uint8_t>& Pixels() const;
    [[nodiscard]] std::uint64_t Version() const;
};

} // namespace Engine
