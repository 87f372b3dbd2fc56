/*
 * Turns text into positioned glyphs and glyph ids into coverage bitmaps for one font at one size.
 * The constructor fixes the size in FreeType and gives HarfBuzz the same scale, so metrics,
 * advances and bitmaps agree. Shape goes through a cache and one reused HarfBuzz buffer, while
 * Rasterize renders anew on each call. Since the FreeType face is shared, its active size has to
 * be set before each use that depends on it.
 */
#include "engine/text/FontFace.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H
#include <hb.h>

namespace Engine {

namespace {

// FreeType and HarfBuzz values here count 64ths of a pixel: 832 becomes 13.0.
constexpr float FromFixed(FT_Pos value) {
    return static_cast<float>(value) / 64.0F;
}

} // namespace

void FontFace::SizeDeleter::operator()(FT_SizeRec_* size) const {
    FT_Done_Size(size);
}
void FontFace::FontDeleter::operator()(hb_font_t* font) const {
    hb_font_destroy(font);
}
void FontFace::BufferDeleter::operator()(hb_buffer_t* buffer) const {
    hb_buffer_destroy(buffer);
}

FontFace::FontFace(FT_FaceRec_* face, FT_SizeRec_* size, hb_face_t* shapingFace, std::uint32_t fileId,
                   std::uint32_t size26_6)
    : _face(face), _size(size), _fileId(fileId), _size26_6(size26_6) {
    // FT_Set_Char_Size changes whichever size is active on the face, so this one must be activated
    // first or another size would be altered. With both resolutions zero FreeType assumes 72 dpi,
    // where a point equals a pixel: 1024 gives 16 pixels.
    FT_Activate_Size(size);
    FT_Set_Char_Size(_face, 0, static_cast<FT_F26Dot6>(size26_6), 0, 0);
    const FT_Size_Metrics& metrics = size->metrics;
    _ascender = FromFixed(metrics.ascender);
    _descender = FromFixed(metrics.descender);
    _lineHeight = FromFixed(metrics.height);

    // HarfBuzz's scale is the size in 1/64 pixel, so positions come back in the same fixed-point unit.
    _font.reset(hb_font_create(shapingFace));
    hb_font_set_scale(_font.get(), static_cast<int>(size26_6), static_cast<int>(size26_6));
    _buffer.reset(hb_buffer_create());
}

const std::vector<ShapedGlyph>& FontFace::Shape(std::string_view text) {
    const auto found = _runs.find(std::string(text));
    if (found != _runs.end()) {
        return found->second;
    }
    // Reached only on a miss, so a cached run can be returned without dropping others. Clearing
    // destroys every vector handed out earlier, which is why callers may not keep a result across
    // calls.
    if (_runs.size() >= MaxCachedRuns) {
        _runs.clear();
    }

    hb_buffer_t* buffer = _buffer.get();
    // Drops the glyphs and properties of the previous run, which would otherwise mix with this
    // text.
    hb_buffer_reset(buffer);
    hb_buffer_add_utf8(buffer, text.data(), static_cast<int>(text.size()), 0, static_cast<int>(text.size()));
    hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
    // Fills in only what is still unset, here script and language; the direction set above is
    // kept.
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(_font.get(), buffer, nullptr, 0);

    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
    std::vector<ShapedGlyph> glyphs(count);
    for (unsigned i = 0; i < count; ++i) {
        // After shaping, codepoint holds a glyph index of the font and no longer a Unicode
        // character.
        glyphs[i] = {infos[i].codepoint, infos[i].cluster, FromFixed(positions[i].x_advance),
                     FromFixed(positions[i].x_offset), FromFixed(positions[i].y_offset)};
    }
    return _runs.emplace(std::string(text), std::move(glyphs)).first->second;
}

// When loading or rendering fails the result is an empty bitmap with zero width and rows. The
// pixels are copied out because the face has one glyph slot, which the next load overwrites.
GlyphBitmap FontFace::Rasterize(std::uint32_t glyphId) const {
    GlyphBitmap bitmap;
    // The file's face serves every size: this one is made current for the load.
    FT_Activate_Size(_size.get());
    // Light hinting snaps stems vertically only, so glyphs are crisp yet keep the advances HarfBuzz placed.
    if (FT_Load_Glyph(_face, glyphId, FT_LOAD_TARGET_LIGHT) != 0 ||
        FT_Render_Glyph(_face->glyph, FT_RENDER_MODE_LIGHT) != 0) {
        return bitmap;
    }
    const FT_GlyphSlot slot = _face->glyph;
    const FT_Bitmap& source = slot->bitmap;
    bitmap.width = static_cast<int>(source.width);
    bitmap.rows = static_cast<int>(source.rows);
    bitmap.left = slot->bitmap_left;
    bitmap.top = slot->bitmap_top;
    bitmap.coverage.resize(static_cast<std::size_t>(bitmap.width) * static_cast<std::size_t>(bitmap.rows));
    // Copied row by row, as FreeType's rows may be padded beyond the width while coverage is
    // tightly packed.
    for (int row = 0; row < bitmap.rows; ++row) {
        // A negative pitch means FreeType stored the rows bottom-up.
        const int sourceRow = source.pitch >= 0 ? row : bitmap.rows - 1 - row;
        const unsigned char* from =
            source.buffer + static_cast<std::ptrdiff_t>(sourceRow) * std::abs(source.pitch);
        std::copy(from, from + bitmap.width,
                  bitmap.coverage.begin() + static_cast<std::ptrdiff_t>(row) * bitmap.width);
    }
    return bitmap;
}

} // namespace Engine
