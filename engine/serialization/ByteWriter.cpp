/*
 * Turns integers, floats and text into bytes at the end of _bytes; a float goes out as the integer
 * with the same bits.
 */
#include "engine/serialization/ByteWriter.h"

#include <bit>

namespace Engine::Serialization {

void ByteWriter::WriteInt32(std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    const std::byte bytes[4] = {std::byte(bits & 0xFF), std::byte((bits >> 8) & 0xFF),
                                std::byte((bits >> 16) & 0xFF), std::byte(bits >> 24)};
    _bytes.insert(_bytes.end(), bytes, bytes + 4);
}

void ByteWriter::WriteSingle(float value) {
    WriteInt32(static_cast<std::int32_t>(std::bit_cast<std::uint32_t>(value)));
}

void ByteWriter::WriteLengthPrefixedString(std::string_view text) {
    auto length = static_cast<std::uint32_t>(text.size());
    // Seven bits at a time, lowest first, with 0x80 set while more follow: 300 gives AC 02. The
    // test stands at the end so that an empty text still gets its one zero byte.
    do {
        auto byte = static_cast<std::uint8_t>(length & 0x7F);
        length >>= 7;
        if (length != 0) {
            byte |= 0x80;
        }
        WriteByte(byte);
    } while (length != 0);
    const auto* bytes = reinterpret_cast<const std::byte*>(text.data());
    _bytes.insert(_bytes.end(), bytes, bytes + text.size());
}

} // namespace Engine::Serialization
