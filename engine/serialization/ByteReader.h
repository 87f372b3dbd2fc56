#pragma once

#include "engine/serialization/NrbfError.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace Engine::Serialization {

// Little-endian reads over a byte span that never pass its end. The first failure is latched:
// later reads return zero values, so a caller may read a whole fixed-size record and check Ok()
// once, but must check it before it allocates or branches on what it read.
class ByteReader {
public:
    explicit ByteReader(std::span<const std::byte> bytes) : _bytes(bytes) {}

    bool Ok() const { return !_error.has_value(); }
    const std::optional<NrbfError>& Error() const { return _error; }
    void Fail(std::string message, std::size_t offset);
    void Fail(std::string message) { Fail(std::move(message), _offset); }

    std::size_t Offset() const { return _offset; }
    std::size_t Size() const { return _bytes.size(); }
    std::size_t Remaining() const { return _bytes.size() - _offset; }
    bool AtEnd() const { return _offset == _bytes.size(); }

    std::uint8_t ReadByte();
    std::uint16_t ReadUInt16();
    std::int32_t ReadInt32();
    std::uint32_t ReadUInt32();
    std::uint64_t ReadUInt64();
    std::int64_t ReadInt64() { return static_cast<std::int64_t>(ReadUInt64()); }
    float ReadSingle();
    double ReadDouble();
    // A LengthPrefixedString: 7-bit encoded byte count (1 to 5 bytes), then that many UTF-8 bytes.
    std::string ReadLengthPrefixedString();
    // One UTF-8 encoded character, as .NET writes a Char.
    std::string ReadUtf8Char();

private:
    bool Need(std::size_t count);

    std::span<const std::byte> _bytes;
    std::size_t _offset = 0;
    std::optional<NrbfError> _error;
};

} // namespace Engine::Serialization
