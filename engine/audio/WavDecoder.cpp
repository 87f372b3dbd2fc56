/*
 * Turns the bytes of a RIFF/WAVE file into interleaved 16-bit samples, or into a reason for
 * refusing them. Decode walks the chunks in file order: ReadFormat checks a fmt chunk, and the
 * first data chunk after it goes to ReadSamples and ends the walk. Other chunks are skipped by
 * their size. The small byte readers do not check bounds, so their callers establish the length
 * first.
 */
#include "engine/audio/WavDecoder.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace Engine {

namespace {

constexpr std::uint16_t FormatPcm = 0x0001;
constexpr std::uint16_t FormatExtensible = 0xFFFE;
constexpr std::size_t ChunkHeaderSize = 8;
constexpr std::size_t BasicFmtSize = 16;
// cbSize, valid bits, channel mask, then the sub-format GUID whose first two bytes are the format tag.
constexpr std::size_t ExtensibleFmtSize = 40;
constexpr std::size_t ExtensibleSubFormatOffset = 24;

// Joins the bytes low one first, whatever the machine's own byte order: 0x44 0xAC gives 0xAC44,
// which is 44100. Both at and at + 1 must lie inside the span.
std::uint16_t ReadU16(std::span<const std::byte> bytes, std::size_t at) {
    return static_cast<std::uint16_t>(std::to_integer<unsigned>(bytes[at]) |
                                      (std::to_integer<unsigned>(bytes[at + 1]) << 8U));
}

std::uint32_t ReadU32(std::span<const std::byte> bytes, std::size_t at) {
    return static_cast<std::uint32_t>(ReadU16(bytes, at)) |
           (static_cast<std::uint32_t>(ReadU16(bytes, at + 2)) << 16U);
}

bool HasTag(std::span<const std::byte> bytes, std::size_t at, std::string_view tag) {
    for (std::size_t i = 0; i < tag.size(); ++i) {
        if (std::to_integer<char>(bytes[at + i]) != tag[i]) {
            return false;
        }
    }
    return true;
}

// Unprintable bytes become '?' so that the id can stand in an error message. Neither "fmt " nor
// "data" contains a '?', so the replacement cannot make a damaged id match.
std::string TagText(std::span<const std::byte> bytes, std::size_t at) {
    std::string text;
    for (std::size_t i = 0; i < 4; ++i) {
        const char c = std::to_integer<char>(bytes[at + i]);
        text += (c >= ' ' && c <= '~') ? c : '?';
    }
    return text;
}

struct Format {
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    // Bytes in one frame, that is one sample for every channel. ReadFormat lets through only 1, 2
    // or 4, so ReadSamples can divide by it.
    std::size_t blockAlign = 0;
};

tl::expected<Format, std::string> ReadFormat(std::span<const std::byte> chunk) {
    if (chunk.size() < BasicFmtSize) {
        return tl::make_unexpected("the fmt chunk is " + std::to_string(chunk.size()) + " bytes, too short");
    }
    std::uint16_t tag = ReadU16(chunk, 0);
    if (tag == FormatExtensible) {
        if (chunk.size() < ExtensibleFmtSize) {
            return tl::make_unexpected(std::string("the extensible fmt chunk is too short"));
        }
        // An extensible header names its real encoding here, so from this point it passes the same
        // checks as a basic one.
        tag = ReadU16(chunk, ExtensibleSubFormatOffset);
    }
    if (tag != FormatPcm) {
        return tl::make_unexpected("unsupported encoding (format tag " + std::to_string(tag) +
                                   "); only integer PCM is read");
    }
    Format format;
    format.channels = ReadU16(chunk, 2);
    // Capped one above the limit before the cast to int: 4000000000 becomes 384001 and is refused
    // below, where it could otherwise turn negative. The error message reads the raw value again
    // for that reason.
    format.sampleRate =
        static_cast<int>(std::min<std::uint32_t>(ReadU32(chunk, 4), WavDecoder::MaxSampleRate + 1));
    format.blockAlign = ReadU16(chunk, 12);
    format.bitsPerSample = ReadU16(chunk, 14);
    if (format.channels != 1 && format.channels != 2) {
        return tl::make_unexpected(std::to_string(format.channels) +
                                   " channels are not supported; only mono and stereo are read");
    }
    if (format.bitsPerSample != 8 && format.bitsPerSample != 16) {
        return tl::make_unexpected(std::to_string(format.bitsPerSample) +
                                   "-bit samples are not supported; only 8- and 16-bit PCM is read");
    }
    if (format.sampleRate <= 0 || format.sampleRate > WavDecoder::MaxSampleRate) {
        return tl::make_unexpected("the sample rate " + std::to_string(ReadU32(chunk, 4)) +
                                   " Hz is out of range");
    }
    // For 16-bit stereo this is 2 * 16 / 8 = 4 bytes. The header has to agree, because ReadSamples
    // counts frames by the block size but steps through the data by the sample size.
    const auto expectedAlign = static_cast<std::size_t>(format.channels * format.bitsPerSample / 8);
    if (format.blockAlign != expectedAlign) {
        return tl::make_unexpected("the block size " + std::to_string(format.blockAlign) +
                                   " does not match " + std::to_string(format.channels) + " channels of " +
                                   std::to_string(format.bitsPerSample) + " bits");
    }
    return format;
}

std::vector<std::int16_t> ReadSamples(const Format& format, std::span<const std::byte> data) {
    // A partial frame at the end carries no whole sample for every channel: it is left out.
    const std::size_t frames = data.size() / format.blockAlign;
    // Seven bytes of 16-bit stereo make 7 / 4 = 1 frame and so 2 samples; the last 3 bytes are
    // dropped.
    const std::size_t count = frames * static_cast<std::size_t>(format.channels);
    std::vector<std::int16_t> samples(count);
    for (std::size_t i = 0; i < count; ++i) {
        if (format.bitsPerSample == 8) {
            // 8-bit WAV samples are unsigned with the centre at 128.
            const int value = std::to_integer<int>(data[i]) - 128;
            // Spreads the value over the 16-bit range without overflow: a byte of 0 gives -32768,
            // 128 gives 0 and 255 gives 127 * 256 = 32512.
            samples[i] = static_cast<std::int16_t>(value * 256);
        } else {
            // These samples are signed already, so the cast only reinterprets the bits: 0xFFFF
            // becomes -1.
            samples[i] = static_cast<std::int16_t>(ReadU16(data, i * 2));
        }
    }
    return samples;
}

} // namespace

tl::expected<WavData, std::string> WavDecoder::Decode(std::span<const std::byte> bytes) {
    if (bytes.size() < 12 || !HasTag(bytes, 0, "RIFF") || !HasTag(bytes, 8, "WAVE")) {
        return tl::make_unexpected(std::string("not a RIFF/WAVE file"));
    }
    std::optional<Format> format;
    // The first chunk follows the RIFF tag, a four-byte size and the WAVE tag. That size is not
    // consulted; the limits come from the span itself.
    std::size_t at = 12;
    // Fewer than 8 bytes left over cannot hold a chunk header and are ignored. The test also ends
    // the walk when the padding of a last, odd-sized chunk puts at one past the end.
    while (at + ChunkHeaderSize <= bytes.size()) {
        const std::string id = TagText(bytes, at);
        const std::size_t size = ReadU32(bytes, at + 4);
        const std::size_t body = at + ChunkHeaderSize;
        // Cannot wrap below zero, since the loop condition keeps body within the span. Each
        // chunk's size is compared with this remainder before its body is used or skipped.
        const std::size_t available = bytes.size() - body;
        if (id == "fmt ") {
            if (size > available) {
                return tl::make_unexpected(
                    std::string("truncated: the fmt chunk runs past the end of the file"));
            }
            auto read = ReadFormat(bytes.subspan(body, size));
            if (!read) {
                return tl::make_unexpected(read.error());
            }
            // A further fmt chunk ahead of the data replaces this one.
            format = *read;
        } else if (id == "data") {
            if (!format) {
                return tl::make_unexpected(std::string("the data chunk comes before the fmt chunk"));
            }
            if (size > available) {
                return tl::make_unexpected("truncated: the data chunk holds " + std::to_string(size) +
                                           " bytes, the file has " + std::to_string(available));
            }
            WavData wav;
            wav.channels = format->channels;
            wav.sampleRate = format->sampleRate;
            wav.samples = ReadSamples(*format, bytes.subspan(body, size));
            return wav;
        }
        if (size > available) {
            return tl::make_unexpected("truncated: the " + id + " chunk runs past the end of the file");
        }
        // Chunks are padded to an even length.
        at = body + size + (size % 2);
    }
    // A data chunk without a format has already returned above, so a missing format here means
    // that neither chunk was found.
    return tl::make_unexpected(std::string(format ? "no data chunk" : "no fmt chunk"));
}

} // namespace Engine
