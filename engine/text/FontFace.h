#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The C handles stay out of this header: only the sources that talk to FreeType and HarfBuzz see them.
struct FT_FaceRec_;
struct FT_SizeRec_;
struct hb_face_t;
struct hb_font_t;
struct hb_buffer_t;

namespace Engine {

// One glyph of a shaped run, in pixels; cluster is the byte offset of its first character in the run's text.
struct ShapedGlyph {
    std::uint32_t glyphId = 0;
    std::uint32_t cluster = 0;
    float xAdvance = 0.0F;
    float xOffset = 0.0F;
    float yOffset = 0.0F;
};

// A glyph's coverage as FreeType renders it: rows top to bottom, placed by its bearings from the pen.
struct GlyphBitmap {
    int width = 0;
    int rows = 0;
    int left = 0; // from the pen to the bitmap's left edge
    int top = 0;  // from the baseline up to the bitmap's top row
    std::vector<std::uint8_t> coverage;
};

// One font file at one pixel size: HarfBuzz shapes with it and FreeType rasterises its glyphs. Shaped runs
// are remembered by text, since UI text is laid out again every frame.
//
// The file's FreeType and HarfBuzz faces are shared by all its sizes, so the tables they read and the
// hinter's data for the file are held once; each size has only its own FreeType size and HarfBuzz font.
class FontFace {
public:
    struct SizeDeleter {
        void operator()(FT_SizeRec_* size) const;
    };
    struct FontDeleter {
        void operator()(hb_font_t* font) const;
    };
    struct BufferDeleter {
        void operator()(hb_buffer_t* buffer) const;
    };

    // Both faces are the file's and must outlive this one; size is a new size of face, owned from now on;
    // size26_6 is the pixel size in 1/64 pixel.
    FontFace(FT_FaceRec_* face, FT_SizeRec_* size, hb_face_t* shapingFace, std::uint32_t fileId,
             std::uint32_t size26_6);

    [[nodiscard]] std::uint32_t FileId() const { return _fileId; }
    [[nodiscard]] std::uint32_t Size26_6() const { return _size26_6; }
    [[nodiscard]] float Ascender() const { return _ascender; }
    [[nodiscard]] float Descender() const { return _descender; } // negative: below the baseline
    [[nodiscard]] float LineHeight() const { return _lineHeight; }

    // Shapes one run of UTF-8 text (one face, left to right); the result stays valid until the next call.
    const std::vector<ShapedGlyph>& Shape(std::string_view text);
    [[nodiscard]] GlyphBitmap Rasterize(std::uint32_t glyphId) const;

private:
    // Enough for the texts of several screens; when exceeded the cache starts over.
    static constexpr std::size_t MaxCachedRuns = 4096;

    FT_FaceRec_* _face;
    std::unique_ptr<FT_SizeRec_, SizeDeleter> _size;
    std::unique_ptr<hb_font_t, FontDeleter> _font;
    std::unique_ptr<hb_buffer_t, BufferDeleter> _buffer;
    std::uint32_t _fileId;
    std::uint32_t _size26_6;
    float _ascender = 0.0F;
    float _descender = 0.0F;
    float _lineHeight = 0.0F;
    std::unordered_map<std::string, std::vector<ShapedGlyph>> _runs;
};

} // namespace Engine
