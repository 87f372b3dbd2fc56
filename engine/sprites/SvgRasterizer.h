#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <tl/expected.hpp>
#include <vector>

namespace Engine {

// An RGBA8 picture with straight alpha, rows top to bottom.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

// Draws an SVG file so that its longer side is longSide pixels, keeping its proportions.
class SvgRasterizer {
public:
    static tl::expected<RgbaImage, std::string> Rasterize(const std::filesystem::path& file, int longSide);
};

} // namespace Engine
