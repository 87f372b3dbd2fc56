#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <tl/expected.hpp>

namespace AssetGen {

// Writes mono 16-bit PCM WAV files.
class WavWriter {
public:
    // samples are -1..1; written through a temporary file, so a failed run leaves no half file behind.
    [[nodiscard]] static tl::expected<void, std::string>
    Write(const std::filesystem::path& file, std::span<const double> samples, int sampleRate);
};

} // namespace AssetGen
