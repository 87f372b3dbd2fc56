#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The C handles stay out of this header: only the sources that talk to FreeType and HarfBuzz see them.
struct FT_FaceRec_;
struct hb_blob_t;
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
class FontFace {
public:
    struct FaceDeleter {
        void operator()(FT_FaceRec_* face) const;
    };
    struct BlobDeleter {
        void operator()(hb_blob_t* blob) const;
    };
    struct HbFaceDeleter {
        void operator()(hb_face_t* face) const;
    };
    struct FontDeleter {
        void operator()(hb_font_t* font) const;
    };
    struct BufferDeleter {
        void operator()(hb_buffer_t* buffer) const;
    };

    // fileData must outlive the face; size26_6 is the pixel size in 1/64 pixel.
    FontFace(FT_FaceRec_* face, const std::vector<std::uint8_t>& fileData, std::uint32_t fileId,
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

    std::unique_ptr<FT_FaceRec_, FaceDeleter> _face;
    std::unique_ptr<hb_blob_t, BlobDeleter> _blob;
    std::unique_ptr<hb_face_t, HbFaceDeleter> _hbFace;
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
