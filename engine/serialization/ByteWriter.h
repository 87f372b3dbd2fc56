#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace Engine::Serialization {

// Little-endian appends to a growing byte buffer, in the encodings MS-NRBF uses.
class ByteWriter {
public:
    void Reserve(std::size_t bytes) { _bytes.reserve(bytes); }
    void WriteByte(std::uint8_t value) { _bytes.push_back(std::byte{value}); }
    void WriteInt32(std::int32_t value);
    void WriteSingle(float value);
    // A LengthPrefixedString: 7-bit encoded byte count, then the UTF-8 bytes as given.
    void WriteLengthPrefixedString(std::string_view text);

    std::size_t Size() const { return _bytes.size(); }
    std::vector<std::byte> Take() { return std::move(_bytes); }

private:
    std::vector<std::byte> _bytes;
};

} // namespace Engine::Serialization
