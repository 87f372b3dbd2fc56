#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <tl/expected.hpp>
#include <vector>

namespace Engine {

// The pixels of a drawn frame, RGB, top row first (as image files store them).
class Screenshot {
public:
    // Reads the back buffer of the current GL context (the frame just drawn, before it is shown).
    static Screenshot ReadBackBuffer(int width, int height);

    [[nodiscard]] int Width() const { return _width; }
    [[nodiscard]] int Height() const { return _height; }
    [[nodiscard]] std::span<const std::uint8_t> Pixels() const { return _pixels; }

    [[nodiscard]] tl::expected<void, std::string> WritePng(const std::filesystem::path& file) const;

private:
    Screenshot(int width, int height, std::vector<std::uint8_t> pixels)
        : _width(width), _height(height), _pixels(std::move(pixels)) {}

    int _width;
    int _height;
    std::vector<std::uint8_t> _pixels;
};

} // namespace Engine
