#include "engine/platform/sdl/Screenshot.h"

#include "engine/render/gl/GlApi.h"

#include <algorithm>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace Engine {

Screenshot Screenshot::ReadBackBuffer(int width, int height) {
    // RGBA is the one read format every GL and GL ES context supports.
    const auto w = static_cast<std::size_t>(std::max(width, 0));
    const auto h = static_cast<std::size_t>(std::max(height, 0));
    std::vector<std::uint8_t> rgba(w * h * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // GL counts rows from the bottom, image files from the top; the alpha of the window is not the picture's.
    std::vector<std::uint8_t> rgb(w * h * 3);
    for (std::size_t row = 0; row < h; ++row) {
        const std::uint8_t* from = rgba.data() + row * w * 4;
        std::uint8_t* to = rgb.data() + (h - 1 - row) * w * 3;
        for (std::size_t x = 0; x < w; ++x) {
            std::copy_n(from + x * 4, 3, to + x * 3);
        }
    }
    return {width, height, std::move(rgb)};
}

tl::expected<void, std::string> Screenshot::WritePng(const std::filesystem::path& file) const {
    if (_width <= 0 || _height <= 0) {
        return tl::make_unexpected("the frame is empty");
    }
    if (stbi_write_png(file.c_str(), _width, _height, 3, _pixels.data(), _width * 3) == 0) {
        return tl::make_unexpected("cannot write " + file.string());
    }
    return {};
}

} // namespace Engine
