#pragma once

#include "engine/sprites/SpriteSheet.h"

#include <filesystem>
#include <functional>
#include <string>
#include <tl/expected.hpp>
#include <vector>

namespace Engine {

// Draws an SVG file so that its longer side is longSide pixels, keeping its proportions.
class SvgRasterizer {
public:
    static tl::expected<RgbaImage, std::string> Rasterize(const std::filesystem::path& file, int longSide);
    // Every .svg file of the folder, in name order, named by its file name without extension. A file that
    // cannot be drawn is left out and handed to `failed` with the reason.
    static std::vector<SpriteSheet::Picture>
    RasterizeFolder(const std::filesystem::path& folder, int longSide,
                    const std::function<void(const std::filesystem::path&, const std::string&)>& failed);
};

} // namespace Engine
