/*
 * Hands out a FontFace for a weight and pixel size, opening font files and creating sizes on
 * demand. Get resolves the path, LoadFile returns the opened file or remembers its failure, and
 * the rounded size together with the file id selects the entry in the face map. Each entry records
 * the frame of its last use, which decides what is dropped when the map gets large. Returned
 * pointers belong to the library.
 */
#include "engine/text/FontLibrary.h"

#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/resources/ResourceStore.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H
#include <hb.h>
#include <iterator>

namespace Engine {

namespace {

// Beyond this a single glyph would not fit the glyph atlas.
constexpr float MaxPixelSize = 400.0F;
// More faces than the sizes of a few screens: beyond it, the ones not used lately are let go.
constexpr std::size_t ManyFaces = 48;
// A face used this recently may still be in use (a layout holds it for its frame).
constexpr std::int64_t RecentFrames = 60;

} // namespace

void FontLibrary::LibraryDeleter::operator()(FT_LibraryRec_* library) const {
    FT_Done_FreeType(library);
}
void FontLibrary::FaceDeleter::operator()(FT_FaceRec_* face) const {
    FT_Done_Face(face);
}
void FontLibrary::BlobDeleter::operator()(hb_blob_t* blob) const {
    hb_blob_destroy(blob);
}
void FontLibrary::ShapingFaceDeleter::operator()(hb_face_t* face) const {
    hb_face_destroy(face);
}

FontLibrary& FontLibrary::Instance() {
    static FontLibrary library;
    return library;
}

// On failure the library handle stays null, and Get then returns null before touching any file.
FontLibrary::FontLibrary() {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        Debug::LogError("FreeType could not start: no text will be drawn");
        return;
    }
    _library.reset(library);
}

// Counts quarter pixels, each worth 16 units of 1/64 pixel: 13.3 gives 53.2, rounded to 53, times
// 16 is 848, or 13.25 pixels. NaN, infinity and anything below 1 are served at 1 pixel, and larger
// sizes stop at MaxPixelSize.
std::uint32_t FontLibrary::QuantizeSize(float pixelSize) {
    const float clamped = std::clamp(std::isfinite(pixelSize) ? pixelSize : 1.0F, 1.0F, MaxPixelSize);
    return static_cast<std::uint32_t>(std::lround(clamped * 4.0F)) * 16U;
}

// Both outcomes are remembered by path. A file that failed is not tried again while the library
// lives, which also keeps the error from being logged at each request.
FontLibrary::FontFile* FontLibrary::LoadFile(const std::filesystem::path& path) {
    if (const auto found = _files.find(path); found != _files.end()) {
        return &found->second;
    }
    if (_failed.contains(path)) {
        return nullptr;
    }
    std::ifstream stream(path, std::ios::binary);
    std::vector<std::uint8_t> data((std::istreambuf_iterator<char>(stream)),
                                   std::istreambuf_iterator<char>());
    // A file that could not be opened has its fail bit set without end-of-file; it is treated like
    // an empty one.
    if (!stream.good() && !stream.eof()) {
        data.clear();
    }
    if (data.empty()) {
        Debug::LogError("Font not found: " + path.string());
        _failed.insert(path);
        return nullptr;
    }
    FontFile file;
    file.data = std::move(data);
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(_library.get(), file.data.data(), static_cast<FT_Long>(file.data.size()), 0,
                           &face) != 0) {
        Debug::LogError("Font cannot be read: " + path.string());
        _failed.insert(path);
        return nullptr;
    }
    file.face.reset(face);
    // HarfBuzz reads the same bytes as FreeType (no copy).
    file.blob.reset(hb_blob_create(reinterpret_cast<const char*>(file.data.data()),
                                   static_cast<unsigned>(file.data.size()), HB_MEMORY_MODE_READONLY, nullptr,
                                   nullptr));
    file.shapingFace.reset(hb_face_create(file.blob.get(), static_cast<unsigned>(face->face_index)));
    // Entries are not removed from the file map, so its size plus one is a fresh id, starting at
    // 1.
    file.id = static_cast<std::uint32_t>(_files.size() + 1);
    // Moving the file moves the handles and keeps the bytes where they read them.
    FontFile& stored = _files[path] = std::move(file);
    return &stored;
}

FontFace* FontLibrary::Get(FontWeight weight, float pixelSize) {
    if (!_library || App::TryCurrent() == nullptr) {
        return nullptr;
    }
    const std::filesystem::path path =
        ResourceStore::Current().Root() / "Fonts" / (weight == FontWeight::Bold ? "Bold.ttf" : "Regular.ttf");
    FontFile* file = LoadFile(path);
    if (file == nullptr) {
        return nullptr;
    }
    const std::uint32_t size = QuantizeSize(pixelSize);
    const std::int64_t frame = Time::FrameCount();
    // Asked with contains because operator[] below would insert the entry. Old faces are dropped
    // only when a new size is about to be added, so repeated requests for known sizes skip the
    // sweep.
    if (!_faces.contains({file->id, size}) && _faces.size() >= ManyFaces) {
        ForgetUnusedFaces(frame);
    }
    SizedFace& entry = _faces[{file->id, size}];
    entry.lastUsed = frame;
    auto& slot = entry.face;
    if (!slot) {
        FT_Size ftSize = nullptr;
        if (FT_New_Size(file->face.get(), &ftSize) != 0) {
            Debug::LogError("Font size cannot be made: " + path.string());
            // Removes the entry just inserted, so that a size without a face does not count
            // towards ManyFaces. The next request tries again.
            _faces.erase({file->id, size});
            return nullptr;
        }
        // The new FontFace takes over ftSize and releases it in its destructor; the two file-level
        // faces are only borrowed.
        slot = std::make_unique<FontFace>(file->face.get(), ftSize, file->shapingFace.get(), file->id, size);
    }
    return slot.get();
}

// At frame 100 a face last used in frame 40 stays and one from frame 39 goes. ManyFaces is
// therefore a soft limit: if all faces are recent, nothing is dropped and the map keeps growing.
void FontLibrary::ForgetUnusedFaces(std::int64_t frame) {
    std::erase_if(_faces,
                  [frame](const auto& entry) { return entry.second.lastUsed < frame - RecentFrames; });
}

} // namespace Engine
