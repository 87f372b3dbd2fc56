#include "engine/core/Random.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <random>

namespace Engine {

namespace {

class Xorshift128 {
public:
    explicit Xorshift128(std::uint32_t seed) { Seed(seed); }

    void Seed(std::uint32_t seed) {
        // Spread the seed over the state with splitmix64, so that neighbouring seeds (level 1, 2, 3...)
        // start far apart instead of giving similar first values.
        std::uint64_t mix = seed;
        for (std::size_t i = 0; i < _state.size(); i += 2) {
            mix += 0x9e3779b97f4a7c15u;
            std::uint64_t z = mix;
            z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
            z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
            z ^= z >> 31;
            _state[i] = static_cast<std::uint32_t>(z);
            _state[i + 1] = static_cast<std::uint32_t>(z >> 32);
        }
        if (_state == std::array<std::uint32_t, 4>{}) {
            _state[0] = 1; // xorshift would stay at zero forever
        }
    }

    std::uint32_t Next() {
        std::uint32_t t = _state[0] ^ (_state[0] << 11);
        _state[0] = _state[1];
        _state[1] = _state[2];
        _state[2] = _state[3];
        _state[3] = _state[3] ^ (_state[3] >> 19) ^ t ^ (t >> 8);
        return _state[3];
    }

private:
    std::array<std::uint32_t, 4> _state{};
};

Xorshift128& Generator() {
    static Xorshift128 generator(std::random_device{}());
    return generator;
}

// 0, 1/(2^23-1), ..., 1: the 23 high bits, so both ends are reachable and every step is exact in a float.
double NextUnit() {
    constexpr double Steps = 8'388'607.0;
    return static_cast<double>(Generator().Next() >> 9) / Steps;
}

} // namespace

void Random::InitState(int seed) {
    Generator().Seed(static_cast<std::uint32_t>(seed));
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    // Lemire's multiply-and-reject: unbiased for any span up to 2^32 - 1 without a division per draw.
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    std::uint64_t product = static_cast<std::uint64_t>(Generator().Next()) * span;
    auto low = static_cast<std::uint32_t>(product);
    if (low < span) {
        const std::uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            product = static_cast<std::uint64_t>(Generator().Next()) * span;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(product >> 32));
}

float Random::Range(float minInclusive, float maxInclusive) {
    const double t = NextUnit();
    // Weighted sum rather than min + (max - min) * t: it hits both ends exactly.
    const double value =
        static_cast<double>(minInclusive) * (1.0 - t) + static_cast<double>(maxInclusive) * t;
    return std::clamp(static_cast<float>(value), std::min(minInclusive, maxInclusive),
                      std::max(minInclusive, maxInclusive));
}

float Random::Value() {
    return static_cast<float>(NextUnit());
}

glm::quat Random::Rotation() {
    // A point drawn uniformly from the 4-ball, pushed out to its sphere, is a uniform rotation. Drawing
    // it on an integer grid keeps the result identical everywhere: the only floating-point steps are a
    // square root and divisions, which IEEE 754 rounds the same on every machine. The inner core is
    // skipped because its coarse grid directions would not be uniform.
    constexpr std::int64_t Radius = 32'767;
    constexpr std::int64_t OuterSquared = Radius * Radius;
    constexpr std::int64_t InnerSquared = OuterSquared / 16;
    while (true) {
        const std::uint32_t first = Generator().Next();
        const std::uint32_t second = Generator().Next();
        const std::array<std::int64_t, 4> c = {static_cast<std::int64_t>(first >> 16) - 32'768,
                                               static_cast<std::int64_t>(first & 0xffffu) - 32'768,
                                               static_cast<std::int64_t>(second >> 16) - 32'768,
                                               static_cast<std::int64_t>(second & 0xffffu) - 32'768};
        const std::int64_t squared = c[0] * c[0] + c[1] * c[1] + c[2] * c[2] + c[3] * c[3];
        if (squared > OuterSquared || squared < InnerSquared) {
            continue;
        }
        const double length = std::sqrt(static_cast<double>(squared));
        const auto unit = [length](std::int64_t v) {
            return static_cast<float>(static_cast<double>(v) / length);
        };
        return glm::quat(unit(c[3]), unit(c[0]), unit(c[1]), unit(c[2])); // glm takes w first
    }
}

} // namespace Engine
