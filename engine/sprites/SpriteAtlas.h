#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class SpriteSheet;

struct SpriteInfo {
    Rect uv;             // texture coordinates within the atlas (0..1, v up)
    float aspect = 1.0F; // width over height of the drawing
};

// Every sprite of the game (resources/UI/Sprites/*.svg, drawn by the build into UI/SpriteAtlas.png) in one
// RGBA atlas (row 0 at the bottom, straight alpha), found by file name without extension. Built on first use;
// works without a window. Built again (with a new version) when the running App's resource folder is another
// one. A renderer that keeps the pixels on the GPU takes them, so that no copy stays in memory; they are read
// again if anyone asks for them later.
class SpriteAtlas {
public:
    // Pixels on the longer side of each sprite: sharp for icons up to about a tenth of a 1080x1920 screen.
    static constexpr int SpriteSize = 128;

    static SpriteAtlas& Instance();
    [[nodiscard]] const SpriteInfo* Find(std::string_view name) const;
    [[nodiscard]] int Width() const { return _width; }
    [[nodiscard]] int Height() const { return _height; }
    [[nodiscard]] const std::vector<std::uint8_t>& Pixels() const;
    // The pixels of this version, handed over; the atlas reads them again when next asked for them.
    [[nodiscard]] std::vector<std::uint8_t> TakePixels();
    [[nodiscard]] std::uint64_t Version() const { return _version; }

private:
    SpriteAtlas() = default;
    void Build(const std::filesystem::path& root);
    [[nodiscard]] SpriteSheet Read() const;
    void Use(const SpriteSheet& sheet);

    std::filesystem::path _root;
    bool _built = false;
    int _width = 0;
    int _height = 0;
    // Taken by a renderer, the pixels are read again on demand: they are the same, so that is not a change.
    mutable std::vector<std::uint8_t> _pixels;
    mutable bool _pixelsTaken = false;
    std::uint64_t _version = 0;
    std::map<std::string, SpriteInfo, std::less<>> _sprites;
};

} // namespace Engine
