#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <tl/expected.hpp>
#include <vector>

namespace Engine {

// The sound of a WAV file as the device takes it: interleaved signed 16-bit samples.
struct WavData {
    int channels = 0;
    int sampleRate = 0;
    std::vector<std::int16_t> samples;
};

// Reads RIFF/WAVE files of 8- or 16-bit integer PCM, mono or stereo; anything else is refused with a reason.
// 8-bit samples are widened to 16 bits.
class WavDecoder {
public:
    static constexpr int MaxSampleRate = 384000;

    [[nodiscard]] static tl::expected<WavData, std::string> Decode(std::span<const std::byte> bytes);
};

} // namespace Engine
