/*
 * Builds the bytes of small WAV files in memory for decoder tests. The chunk calls add to one byte
 * vector and return the object, so they can be chained in the order the chunks shall have in the
 * file. Bytes() comes last and puts the RIFF header in front of a copy, so the builder can still
 * be extended afterwards. Numbers go out low byte first, whatever the byte order of the machine.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace AudioTestSupport {

// A WAV file assembled chunk by chunk, so that tests can make good files and precisely broken ones.
class WavBytes {
public:
    // The declared size is written as given and never compared with the body, so a test can make a
    // chunk that lies about its length.
    WavBytes& Chunk(const std::string& id, const std::vector<std::byte>& body, std::uint32_t declaredSize) {
        // The id goes out unpadded, so it must be four characters long; hence the space in "fmt ".
        Append(id);
        U32(declaredSize);
        _bytes.insert(_bytes.end(), body.begin(), body.end());
        // Chunks start at even offsets. The pad byte is not part of the declared size: a body of 3
        // bytes declares 3 and takes up 4.
        if (body.size() % 2 == 1) {
            _bytes.push_back(std::byte{0});
        }
        return *this;
    }
    WavBytes& Chunk(const std::string& id, const std::vector<std::byte>& body) {
        return Chunk(id, body, static_cast<std::uint32_t>(body.size()));
    }
    WavBytes& Format(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits) {
        return Chunk("fmt ", FormatBody(tag, channels, rate, bits));
    }
    WavBytes& Data16(const std::vector<std::int16_t>& samples) {
        std::vector<std::byte> body;
        for (const std::int16_t sample : samples) {
            const auto value = static_cast<std::uint16_t>(sample);
            body.push_back(static_cast<std::byte>(value & 0xFFU));
            body.push_back(static_cast<std::byte>(value >> 8U));
        }
        return Chunk("data", body);
    }

    // The file: RIFF header and the chunks so far.
    [[nodiscard]] std::vector<std::byte> Bytes() const {
        WavBytes file;
        file.Append("RIFF");
        // The size counts "WAVE" and the chunks, but not "RIFF" and the size field itself. A
        // 24-byte fmt chunk and a data chunk of two samples (12 bytes) give 4 + 36 = 40.
        file.U32(static_cast<std::uint32_t>(4 + _bytes.size()));
        file.Append("WAVE");
        file._bytes.insert(file._bytes.end(), _bytes.begin(), _bytes.end());
        return file._bytes;
    }

    static std::vector<std::byte> FormatBody(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate,
                                             std::uint16_t bits) {
        WavBytes body;
        // Bytes per frame, in whole numbers: stereo 16-bit gives 2 * 16 / 8 = 4, while mono 4-bit
        // gives 0.
        const auto align = static_cast<std::uint16_t>(channels * bits / 8);
        body.U16(tag);
        body.U16(channels);
        body.U32(rate);
        body.U32(rate * align);
        body.U16(align);
        body.U16(bits);
        return body._bytes;
    }

    // A mono 16-bit file of that many samples of a square wave.
    static std::vector<std::byte> Mono16(std::uint32_t rate, std::size_t samples) {
        std::vector<std::int16_t> values(samples);
        for (std::size_t i = 0; i < samples; ++i) {
            // Fifty samples up and fifty down make a period of 100 samples, which is 220.5 Hz at a
            // rate of 22050.
            values[i] = (i / 50) % 2 == 0 ? 8000 : -8000;
        }
        return WavBytes().Format(1, 1, rate, 16).Data16(values).Bytes();
    }

    // Only the low 16 bits are written; higher bits are dropped without notice.
    void U16(std::uint32_t value) {
        _bytes.push_back(static_cast<std::byte>(value & 0xFFU));
        _bytes.push_back(static_cast<std::byte>((value >> 8U) & 0xFFU));
    }
    void U32(std::uint32_t value) {
        U16(value & 0xFFFFU);
        U16(value >> 16U);
    }

private:
    void Append(const std::string& text) {
        for (const char c : text) {
            _bytes.push_back(static_cast<std::byte>(c));
        }
    }

    std::vector<std::byte> _bytes;
};

} // namespace AudioTestSupport
