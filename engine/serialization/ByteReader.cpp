/*
 * Decodes numbers, strings and characters from the byte span. Each fixed-width read asks Need for
 * its whole width before it touches a byte, then moves _offset past it. The signed and
 * floating-point reads reuse the bits of the unsigned ones, and the text reads go through
 * ReadByte, so a span that is too short ends in Fail whichever read meets it. A failed string read
 * returns an empty string, which valid data can give too, so check Ok() to tell them apart.
 */
#include "engine/serialization/ByteReader.h"

#include <bit>
#include <cstring>

namespace Engine::Serialization {

// Keeps the first error, the one nearest the cause. AtEnd() is true after a failure as well, so it
// does not show success by itself.
void ByteReader::Fail(std::string message, std::size_t offset) {
    if (!_error) {
        _error = NrbfError{std::move(message), offset};
    }
    // Nothing after the first failure may read further.
    _offset = _bytes.size();
}

bool ByteReader::Need(std::size_t count) {
    if (_error) {
        return false;
    }
    if (Remaining() < count) {
        Fail("unexpected end of data: " + std::to_string(count) + " bytes needed, " +
             std::to_string(Remaining()) + " left");
        return false;
    }
    return true;
}

std::uint8_t ByteReader::ReadByte() {
    if (!Need(1)) {
        return 0;
    }
    return std::to_integer<std::uint8_t>(_bytes[_offset++]);
}

std::uint16_t ByteReader::ReadUInt16() {
    if (!Need(2)) {
        return 0;
    }
    std::uint16_t value = 0;
    // The highest byte goes in first, so bytes 34 12 give 0x1234 whatever the byte order of the
    // machine.
    for (int i = 1; i >= 0; --i) {
        value =
            static_cast<std::uint16_t>((value << 8) | std::to_integer<std::uint16_t>(_bytes[_offset + i]));
    }
    _offset += 2;
    return value;
}

std::uint32_t ByteReader::ReadUInt32() {
    if (!Need(4)) {
        return 0;
    }
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) {
        value = (value << 8) | std::to_integer<std::uint32_t>(_bytes[_offset + i]);
    }
    _offset += 4;
    return value;
}

std::int32_t ByteReader::ReadInt32() {
    return static_cast<std::int32_t>(ReadUInt32());
}

std::uint64_t ByteReader::ReadUInt64() {
    if (!Need(8)) {
        return 0;
    }
    std::uint64_t value = 0;
    for (int i = 7; i >= 0; --i) {
        value = (value << 8) | std::to_integer<std::uint64_t>(_bytes[_offset + i]);
    }
    _offset += 8;
    return value;
}

float ByteReader::ReadSingle() {
    return std::bit_cast<float>(ReadUInt32());
}

double ByteReader::ReadDouble() {
    return std::bit_cast<double>(ReadUInt64());
}

std::string ByteReader::ReadLengthPrefixedString() {
    // Taken before the prefix is read, so both errors below point at the start of the string.
    const std::size_t start = _offset;
    std::uint32_t length = 0;
    for (int i = 0; i < 5; ++i) {
        const std::uint8_t byte = ReadByte();
        if (!Ok()) {
            return {};
        }
        // The fifth group lands at bit 28, which leaves room for three bits; a larger value or a
        // sixth byte is refused.
        if (i == 4 && (byte & 0xF8) != 0) {
            Fail("string length prefix is longer than 31 bits", start);
            return {};
        }
        // Low group first: bytes AC 02 give 0x2C + (2 << 7) = 300.
        length |= static_cast<std::uint32_t>(byte & 0x7F) << (7 * i);
        if ((byte & 0x80) == 0) {
            break;
        }
    }
    // Checked before the allocation, so a huge length cannot ask for memory the span could not
    // fill.
    if (length > Remaining()) {
        Fail("string of " + std::to_string(length) + " bytes is longer than the " +
                 std::to_string(Remaining()) + " bytes left",
             start);
        return {};
    }
    std::string text(length, '\0');
    std::memcpy(text.data(), _bytes.data() + _offset, length);
    _offset += length;
    return text;
}

std::string ByteReader::ReadUtf8Char() {
    const std::size_t start = _offset;
    const std::uint8_t lead = ReadByte();
    if (!Ok()) {
        return {};
    }
    // The leading one bits of the first byte tell the length: E2 is 1110 0010, so two bytes
    // follow.
    std::size_t extra = 0;
    if (lead < 0x80) {
        extra = 0;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
    } else {
        Fail("invalid UTF-8 lead byte in a Char value", start);
        return {};
    }
    std::string text(1, static_cast<char>(lead));
    for (std::size_t i = 0; i < extra; ++i) {
        const std::uint8_t next = ReadByte();
        if (!Ok()) {
            return {};
        }
        if ((next & 0xC0) != 0x80) {
            Fail("invalid UTF-8 continuation byte in a Char value", start);
            return {};
        }
        text.push_back(static_cast<char>(next));
    }
    return text;
}

} // namespace Engine::Serialization
