/*
 * Packs glyph bitmaps into one texture image by placing them side by side on horizontal shelves
 * stacked upwards. A caller announces its frame with BeginLayout, looks a glyph up with Find and
 * stores a missing one with Add, which gets its place from Reserve. Slots are kept in pixels and
 * turned into texture coordinates by Uv, so they survive growth but not a clear. Growing, clearing
 * and adding pixels each raise the version.
 */
#include "engine/text/GlyphAtlas.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cstddef>

namespace Engine {

namespace {

constexpr int AtlasWidth = 2048;
constexpr int InitialHeight = 512;
// 4 MB of glyphs: the texts of several screens at once, with room for sizes in motion.
constexpr int MaxHeight = 2048;
// Empty texels between glyphs, so that filtering a scaled glyph never picks up its neighbour.
constexpr int Padding = 1;

} // namespace

GlyphAtlas& GlyphAtlas::Instance() {
    static GlyphAtlas atlas;
    return atlas;
}

GlyphAtlas::GlyphAtlas()
    : _width(AtlasWidth), _height(InitialHeight),
      _pixels(static_cast<std::size_t>(AtlasWidth) * InitialHeight, 0) {}

// File id in the top 8 bits, size in the next 24, glyph id in the low 32: file 1, size 848, glyph
// 36 gives 0x0100035000000024. Keys are distinct only while file ids stay below 256.
std::uint64_t GlyphAtlas::Key(std::uint32_t fileId, std::uint32_t size26_6, std::uint32_t glyphId) {
    return (static_cast<std::uint64_t>(fileId & 0xFFU) << 56) |
           (static_cast<std::uint64_t>(size26_6 & 0xFFFFFFU) << 32) | glyphId;
}

const GlyphAtlas::Slot* GlyphAtlas::Find(std::uint64_t key) const {
    const auto found = _slots.find(key);
    return found == _slots.end() ? nullptr : &found->second;
}

// Coordinates hold only for the present height: a slot at y 256 has v 0.5 in an atlas 512 high and
// 0.25 once it is 1024 high.
Rect GlyphAtlas::Uv(const Slot& slot) const {
    const auto w = static_cast<float>(_width);
    const auto h = static_cast<float>(_height);
    return {static_cast<float>(slot.x) / w, static_cast<float>(slot.y) / h,
            static_cast<float>(slot.width) / w, static_cast<float>(slot.height) / h};
}

void GlyphAtlas::BeginLayout(std::int64_t frame) {
    if (frame == _frame) {
        return;
    }
    _frame = frame;
    // Top of the highest shelf plus its padding. At height 512, 256 used rows change nothing,
    // while 257 double the height.
    const int used = _shelves.empty() ? 0 : _shelves.back().y + _shelves.back().height + Padding;
    if (used * 2 <= _height) {
        return;
    }
    if (_height < MaxHeight) {
        Grow(_height * 2);
    } else {
        Clear();
    }
}

void GlyphAtlas::Clear() {
    _slots.clear();
    _shelves.clear();
    _height = InitialHeight;
    _pixels.assign(static_cast<std::size_t>(_width) * InitialHeight, 0);
    _pixels.shrink_to_fit();
    _fullReported = false;
    // The version goes up rather than back to zero, so a number remembered from before the clear
    // cannot match again.
    ++_version;
}

void GlyphAtlas::Reset() {
    Clear();
    // Makes the next layout count as a new frame, even in frame 0.
    _frame = -1;
}

// Doubles until the need is met: 600 rows asked of a 512 high atlas give 1024.
void GlyphAtlas::Grow(int neededHeight) {
    int height = _height;
    while (height < neededHeight) {
        height *= 2;
    }
    // Rows are stored bottom first, so the new rows simply go on top and every slot keeps its place.
    _pixels.resize(static_cast<std::size_t>(_width) * static_cast<std::size_t>(height), 0);
    _height = height;
    ++_version;
}

// Returns false, leaving x and y untouched, when the bitmap is too wide or would pass MaxHeight.
bool GlyphAtlas::Reserve(int width, int height, int& x, int& y) {
    if (width + 2 * Padding > _width) {
        return false;
    }
    // The first shelf tall enough (but not wastefully tall) with room left.
    for (Shelf& shelf : _shelves) {
        // The glyph must fill at least two thirds of the shelf's height: one 20 high may go on a
        // shelf of 20 to 30 rows, but not on one of 31.
        if (height <= shelf.height && height * 3 >= shelf.height * 2 &&
            shelf.nextX + width + Padding <= _width) {
            x = shelf.nextX;
            y = shelf.y;
            shelf.nextX += width + Padding;
            return true;
        }
    }
    const int shelfY = _shelves.empty() ? Padding : _shelves.back().y + _shelves.back().height + Padding;
    const int top = shelfY + height + Padding;
    if (top > MaxHeight) {
        return false;
    }
    if (top > _height) {
        Grow(top);
    }
    _shelves.push_back({shelfY, height, Padding + width + Padding});
    x = Padding;
    y = shelfY;
    return true;
}

// A slot is stored even when nothing was copied, for an empty bitmap or a full atlas. Find then
// succeeds with width 0 and the glyph need not be rasterised again until the next clear.
const GlyphAtlas::Slot& GlyphAtlas::Add(std::uint64_t key, int width, int rows, int left, int top,
                                        std::span<const std::uint8_t> coverage) {
    Slot slot{0, 0, 0, 0, left, top};
    if (width > 0 && rows > 0 && coverage.size() >= static_cast<std::size_t>(width) * rows) {
        int x = 0;
        int y = 0;
        if (Reserve(width, rows, x, y)) {
            slot.x = x;
            slot.y = y;
            slot.width = width;
            slot.height = rows;
            for (int row = 0; row < rows; ++row) {
                // Coverage comes top row first; the atlas keeps its bottom row first.
                const auto from = coverage.begin() + static_cast<std::ptrdiff_t>(row) * width;
                // Computed after Reserve, which may have reallocated the pixels. With y 1 and 10
                // rows, the first coverage row lands in atlas row 10 and the last in row 1.
                const auto to =
                    _pixels.begin() + static_cast<std::ptrdiff_t>(y + rows - 1 - row) * _width + x;
                std::copy(from, from + width, to);
            }
            ++_version;
        } else if (!_fullReported) {
            _fullReported = true;
            Debug::LogError("The glyph atlas is full: some glyphs are not drawn");
        }
    }
    // A repeated key replaces the slot, but the space of the earlier bitmap stays taken. The
    // reference survives later additions and ends with a clear.
    return _slots.insert_or_assign(key, slot).first->second;
}

} // namespace Engine
