/*
 * Builds the whole WAV image in memory, a 44-byte header followed by the samples, and then puts it
 * on disk in two steps: write to a temporary file, then rename it to the target. The Put helpers
 * append to one buffer, so the order of the calls is the file's layout.
 */
#include "tools/assetgen/WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

namespace AssetGen {

namespace {

// Low byte first, as WAV requires: 0x1234 is stored as 34 12.
void PutU16(std::vector<char>& out, std::uint32_t value) {
    out.push_back(static_cast<char>(value & 0xFFU));
    out.push_back(static_cast<char>((value >> 8U) & 0xFFU));
}

void PutU32(std::vector<char>& out, std::uint32_t value) {
    PutU16(out, value & 0xFFFFU);
    PutU16(out, value >> 16U);
}

// Copies four characters and leaves out the literal's terminating zero.
void PutTag(std::vector<char>& out, const char (&tag)[5]) {
    out.insert(out.end(), tag, tag + 4);
}

} // namespace

tl::expected<void, std::string> WavWriter::Write(const std::filesystem::path& file,
                                                 std::span<const double> samples, int sampleRate) {
    constexpr std::uint32_t Channels = 1;
    constexpr std::uint32_t BytesPerSample = 2;
    const auto dataSize = static_cast<std::uint32_t>(samples.size() * BytesPerSample);
    std::vector<char> out;
    out.reserve(44 + dataSize);
    PutTag(out, "RIFF");
    // RIFF counts what follows this field, so the 44 header bytes less the first 8.
    PutU32(out, 36 + dataSize);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, 1); // integer PCM
    PutU16(out, Channels);
    PutU32(out, static_cast<std::uint32_t>(sampleRate));
    PutU32(out, static_cast<std::uint32_t>(sampleRate) * Channels * BytesPerSample);
    PutU16(out, Channels * BytesPerSample);
    PutU16(out, BytesPerSample * 8);
    PutTag(out, "data");
    PutU32(out, dataSize);
    for (const double sample : samples) {
        // Clamping first keeps the result within int16_t: 1.0 becomes 32767 and -1.0 becomes
        // -32767.
        const auto value = static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0, 1.0) * 32767.0));
        PutU16(out, static_cast<std::uint16_t>(value));
    }
    std::filesystem::path temporary = file;
    temporary += ".part";
    {
        // The inner scope closes the stream before the rename.
        std::ofstream stream(temporary, std::ios::binary | std::ios::trunc);
        stream.write(out.data(), static_cast<std::streamsize>(out.size()));
        if (!stream.flush()) {
            return tl::make_unexpected("cannot write " + temporary.string());
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, file, error);
    if (error) {
        return tl::make_unexpected("cannot write " + file.string() + ": " + error.message());
    }
    return {};
}

} // namespace AssetGen
