#pragma once

#include <cstdint>

namespace AssetGen {

// A small deterministic generator (xorshift32): the same parameters give the same file on every build.
class NoiseSource {
public:
    explicit NoiseSource(std::uint32_t seed) : _state(seed == 0 ? 0x9E3779B9U : seed) {}

    std::uint32_t NextBits() {
        _state ^= _state << 13U;
        _state ^= _state >> 17U;
        _state ^= _state << 5U;
        return _state;
    }
    // Uniform in [0, 1).
    double NextUnit() { return static_cast<double>(NextBits() >> 8U) / static_cast<double>(1U << 24U); }
    // Uniform in [-1, 1).
    double NextSigned() { return NextUnit() * 2.0 - 1.0; }

private:
    std::uint32_t _state;
};

} // namespace AssetGen
