#include "engine/serialization/ByteWriter.h"

#include <bit>

namespace Engine::Serialization {

void ByteWriter::WriteInt32(std::int32_t value) {
    auto bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) {
        WriteByte(static_cast<std::uint8_t>(bits & 0xFF));
        bits >>= 8;
    }
}

void ByteWriter::WriteSingle(float value) {
    WriteInt32(static_cast<std::int32_t>(std::bit_cast<std::uint32_t>(value)));
}

void ByteWriter::WriteLengthPrefixedString(std::string_view text) {
    auto length = static_cast<std::uint32_t>(text.size());
    do {
        auto byte = static_cast<std::uint8_t>(length & 0x7F);
        length >>= 7;
        if (length != 0) {
            byte |= 0x80;
        }
        WriteByte(byte);
    } while (length != 0);
    for (const char c : text) {
        WriteByte(static_cast<std::uint8_t>(c));
    }
}

} // namespace Engine::Serialization
