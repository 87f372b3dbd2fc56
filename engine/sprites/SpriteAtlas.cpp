/*
 * Keeps one atlas for the process and fills it from the resource folder of the running App.
 * Instance() decides whether to build, Read() obtains a sheet from the built files or by drawing,
 * and Use() turns its pixel places into texture coordinates. The pixels can be given away and are
 * then fetched through Read() again, while sizes, sprites and version stay as they are.
 */
#include "engine/sprites/SpriteAtlas.h"

#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/resources/ResourceStore.h"
#include "engine/sprites/SpriteSheet.h"
#if KORVANE_HAVE_SVG
#include "engine/sprites/SvgRasterizer.h"
#endif

#include <system_error>

namespace Engine {

namespace {

#if KORVANE_HAVE_SVG
// Every sprite of the folder, drawn now; a file that cannot be drawn is named in the log and left out.
SpriteSheet DrawSprites(const std::filesystem::path& folder) {
    return SpriteSheet::Pack(SvgRasterizer::RasterizeFolder(
        folder, SpriteAtlas::SpriteSize, [](const std::filesystem::path& file, const std::string& error) {
            Debug::LogError("Sprite cannot be drawn: " + file.string() + ": " + error);
        }));
}
#endif

} // namespace

SpriteAtlas& SpriteAtlas::Instance() {
    static SpriteAtlas atlas;
    // Without an App there is no folder to ask for, so the atlas is returned as it stands,
    // possibly still empty with version 0.
    if (App::TryCurrent() != nullptr) {
        const std::filesystem::path& root = ResourceStore::Current().Root();
        if (!atlas._built || root != atlas._root) {
            atlas.Build(root);
        }
    }
    return atlas;
}

// The pointer leads into the map, which Use() clears: it must not be kept across a rebuild.
const SpriteInfo* SpriteAtlas::Find(std::string_view name) const {
    const auto found = _sprites.find(name);
    return found == _sprites.end() ? nullptr : &found->second;
}

const std::vector<std::uint8_t>& SpriteAtlas::Pixels() const {
    if (_pixelsTaken) {
        _pixels = Read().Pixels();
        _pixelsTaken = false;
    }
    return _pixels;
}

std::vector<std::uint8_t> SpriteAtlas::TakePixels() {
    // Reads the pixels back first if an earlier call took them, so a second taker does not get an
    // empty vector.
    static_cast<void>(Pixels());
    std::vector<std::uint8_t> pixels = std::move(_pixels);
    _pixels.clear();
    _pixelsTaken = true;
    return pixels;
}

void SpriteAtlas::Build(const std::filesystem::path& root) {
    // Set before Read(), which takes its paths from _root.
    _root = root;
    _built = true;
    ++_version;
    Use(Read());
    std::error_code error;
    const std::filesystem::path folder = root / "UI" / "Sprites";
    if (_sprites.empty() && !std::filesystem::is_directory(folder, error)) {
        Debug::LogWarning("No sprites: " + folder.string() + " is missing");
    }
}

SpriteSheet SpriteAtlas::Read() const {
    std::error_code error;
    // The build draws the sprites once into these files; without them (a folder of loose sprites, as in
    // tests) they are drawn now where the platform can.
    const std::filesystem::path png = _root / "UI" / "SpriteAtlas.png";
    if (std::filesystem::exists(png, error)) {
        auto sheet = SpriteSheet::Load(png, _root / "UI" / "SpriteAtlas.json");
        if (sheet) {
            return std::move(*sheet);
        }
        // A built atlas that fails to load is logged, and the loose sprites are tried next.
        Debug::LogError("Sprite atlas cannot be read: " + sheet.error());
    }
#if KORVANE_HAVE_SVG
    return DrawSprites(_root / "UI" / "Sprites");
#else
    return SpriteSheet::Pack({});
#endif
}

void SpriteAtlas::Use(const SpriteSheet& sheet) {
    _width = sheet.Width();
    _height = sheet.Height();
    _pixels = sheet.Pixels();
    _pixelsTaken = false;
    _sprites.clear();
    const auto w = static_cast<float>(_width);
    const auto h = static_cast<float>(_height);
    // Places count y from the bottom row, so v needs no flip: x 64 in a 256 wide atlas gives u
    // 0.25. An empty sheet skips the loop, so its size is never divided by.
    for (const auto& [name, place] : sheet.Places()) {
        _sprites[name] = {{static_cast<float>(place.x) / w, static_cast<float>(place.y) / h,
                           static_cast<float>(place.width) / w, static_cast<float>(place.height) / h},
                          static_cast<float>(place.width) / static_cast<float>(place.height)};
    }
}

} // namespace Engine
