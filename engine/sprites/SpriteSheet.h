#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <tl/expected.hpp>
#include <vector>

namespace Engine {

// An RGBA8 picture with straight alpha, rows top to bottom.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

// Pictures packed into one RGBA texture (row 0 at the bottom, straight alpha), each found by name. Made from
// the drawn sprites, or read back from the PNG and JSON files the build writes so that a start (and the
// browser, which cannot draw SVG) needs no vector drawing.
class SpriteSheet {
public:
    struct Picture {
        std::string name;
        RgbaImage image;
    };
    // Where a picture lies, in texels.
    struct Place {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };

    // Transparent texels around each picture, so that filtering never reaches a neighbour.
    static constexpr int Padding = 2;

    // Shelf packing, tallest first. No pictures give one transparent texel, so that a renderer always has
    // something to upload.
    static SpriteSheet Pack(std::vector<Picture> pictures);
    // The files Save wrote; an error names the file and what is wrong with it.
    static tl::expected<SpriteSheet, std::string> Load(const std::filesystem::path& png,
                                                       const std::filesystem::path& json);
    [[nodiscard]] tl::expected<void, std::string> Save(const std::filesystem::path& png,
                                                       const std::filesystem::path& json) const;

    [[nodiscard]] int Width() const { return _width; }
    [[nodiscard]] int Height() const { return _height; }
    [[nodiscard]] const std::vector<std::uint8_t>& Pixels() const { return _pixels; }
    [[nodiscard]] const std::map<std::string, Place, std::less<>>& Places() const { return _places; }

private:
    int _width = 1;
    int _height = 1;
    std::vector<std::uint8_t> _pixels = std::vector<std::uint8_t>(4, 0);
    std::map<std::string, Place, std::less<>> _places;
};

} // namespace Engine
