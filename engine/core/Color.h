#pragma once

#include <cstdint>

namespace Engine {

// A colour with straight (not premultiplied) alpha, each channel 0 to 1.
struct Color {
    float r = 0.0F;
    float g = 0.0F;
    float b = 0.0F;
    float a = 1.0F;

    static constexpr Color White() { return {1.0F, 1.0F, 1.0F, 1.0F}; }
    static constexpr Color Black() { return {0.0F, 0.0F, 0.0F, 1.0F}; }
    static constexpr Color Clear() { return {0.0F, 0.0F, 0.0F, 0.0F}; }
    // From 0xRRGGBB and an alpha.
    static constexpr Color FromHex(std::uint32_t rgb, float alpha = 1.0F) {
        return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0F,
                static_cast<float>((rgb >> 8) & 0xFF) / 255.0F, static_cast<float>(rgb & 0xFF) / 255.0F,
                alpha};
    }

    friend constexpr bool operator==(const Color&, const Color&) = default;
};

} // namespace Engine
