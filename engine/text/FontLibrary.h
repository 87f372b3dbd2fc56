#pragma once

#include "engine/text/FontFace.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <vector>

struct FT_LibraryRec_;
struct FT_FaceRec_;
struct hb_blob_t;
struct hb_face_t;

namespace Engine {

enum class FontWeight : std::uint8_t { Regular, Bold };

// The game's two faces (resources/Fonts/Regular.ttf and Bold.ttf) at every size asked for so far. Each file
// is read and opened once (its FreeType and HarfBuzz faces); a face per size on top keeps shaping and
// rasterising free of size switches. Text whose size animates passes through many sizes, so faces left
// unused for a while are let go once there are many.
class FontLibrary {
public:
    static FontLibrary& Instance();

    // The face of that weight at a pixel size (rounded to a quarter pixel, so that nearby sizes share
    // glyphs); null when the font file cannot be read (logged once). The face stays valid for the rest of
    // the frame.
    FontFace* Get(FontWeight weight, float pixelSize);

    // The size a request is served at, in 1/64 pixel.
    [[nodiscard]] static std::uint32_t QuantizeSize(float pixelSize);

private:
    struct LibraryDeleter {
        void operator()(FT_LibraryRec_* library) const;
    };
    struct FaceDeleter {
        void operator()(FT_FaceRec_* face) const;
    };
    struct BlobDeleter {
        void operator()(hb_blob_t* blob) const;
    };
    struct ShapingFaceDeleter {
        void operator()(hb_face_t* face) const;
    };
    struct SizedFace {
        std::unique_ptr<FontFace> face;
        std::int64_t lastUsed = 0; // frame
    };
    struct FontFile {
        std::uint32_t id = 0;
        std::vector<std::uint8_t> data;
        // Both read data without a copy; declared after it, so released before it.
        std::unique_ptr<FT_FaceRec_, FaceDeleter> face;
        std::unique_ptr<hb_blob_t, BlobDeleter> blob;
        std::unique_ptr<hb_face_t, ShapingFaceDeleter> shapingFace;
    };

    FontLibrary();
    // The opened file; null when it cannot be read or opened (logged once).
    FontFile* LoadFile(const std::filesystem::path& path);
    void ForgetUnusedFaces(std::int64_t frame);

    // Declared first so that it is released last, after every face made from it; the files likewise
    // outlive the sizes made from them.
    std::unique_ptr<FT_LibraryRec_, LibraryDeleter> _library;
    std::map<std::filesystem::path, FontFile> _files;
    std::set<std::filesystem::path> _failed;
    std::map<std::pair<std::uint32_t, std::uint32_t>, SizedFace> _faces;
};

} // namespace Engine
