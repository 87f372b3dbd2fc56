#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

namespace Engine {

// The glyphs rasterised so far, one alpha byte per pixel (row 0 at the bottom). Version() changes whenever
// pixels were added, so a renderer knows when to upload again.
//
// The atlas grows in height, which changes every texture coordinate. So that the quads of one frame stay
// valid together, it grows at the first layout of a frame once it is half full; it grows within a frame
// only if that single frame needs more room than is left. Text whose size animates asks for new glyphs
// every frame, so once the atlas is at its largest and half full it starts over empty instead, again at
// the first layout of a frame: the texts of that frame rasterise what they show, and a layout kept from
// before sees the new Version() and is made again.
class GlyphAtlas {
public:
    // Where a glyph's bitmap sits in the atlas (pixels) and how it is placed from the pen.
    struct Slot {
        int x = 0;
        int y = 0;
        int width = 0; // 0: nothing to draw (a space, or no room left)
        int height = 0;
        int left = 0; // from the pen to the bitmap's left edge
        int top = 0;  // from the baseline to the bitmap's top row
    };

    static GlyphAtlas& Instance();
    [[nodiscard]] int Width() const { return _width; }
    [[nodiscard]] int Height() const { return _height; }
    [[nodiscard]] const std::vector<std::uint8_t>& Pixels() const { return _pixels; }
    [[nodiscard]] std::uint64_t Version() const { return _version; }

    // Called by each layout: on the first of a new frame, makes room ahead of need.
    void BeginLayout(std::int64_t frame);
    // Glyphs are told apart by font file, size (1/64 pixel) and glyph id.
    [[nodiscard]] static std::uint64_t Key(std::uint32_t fileId, std::uint32_t size26_6,
                                           std::uint32_t glyphId);
    [[nodiscard]] const Slot* Find(std::uint64_t key) const;
    // Copies a glyph's coverage (rows top to bottom) into the atlas, growing it when full.
    const Slot& Add(std::uint64_t key, int width, int rows, int left, int top,
                    std::span<const std::uint8_t> coverage);
    // Texture coordinates of a slot for the atlas's current size (v up).
    [[nodiscard]] Rect Uv(const Slot& slot) const;
    // Empty and at its first size, as at process start: for a test that runs the next game in the same
    // process, so that neither its glyphs nor its frame count come from the one before.
    void Reset();

private:
    struct Shelf {
        int y = 0;
        int height = 0;
        int nextX = 0;
    };

    GlyphAtlas();
    bool Reserve(int width, int height, int& x, int& y);
    void Grow(int neededHeight);
    void Clear();

    int _width;
    int _height;
    std::vector<std::uint8_t> _pixels;
    std::uint64_t _version = 0;
    std::vector<Shelf> _shelves;
    std::unordered_map<std::uint64_t, Slot> _slots;
    bool _fullReported = false;
    std::int64_t _frame = -1;
};

} // namespace Engine
