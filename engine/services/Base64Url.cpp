/*
 * Converts between bytes and the URL form of Base64, without padding. Both directions shift their
 * input into a bit buffer and take out finished groups from its top, 6 bits for a character or 8
 * for a byte. Old bits may overflow out of the buffer, as only the lowest ones are still needed.
 */
#include "engine/services/Base64Url.h"

#include <cstdint>

namespace Engine {

namespace {

constexpr std::string_view Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

int ValueOf(char c) {
    const auto at = Alphabet.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

} // namespace

std::string Base64Url::Encode(std::string_view bytes) {
    std::string text;
    text.reserve((bytes.size() * 4 + 2) / 3);
    std::uint32_t buffer = 0;
    int bits = 0;
    for (const char c : bytes) {
        buffer = (buffer << 8) | static_cast<unsigned char>(c);
        bits += 8;
        while (bits >= 6) {
            bits -= 6;
            text += Alphabet[(buffer >> bits) & 0x3F];
        }
    }
    if (bits > 0) {
        // The last bits are filled with zeros on the right: "Hi" has 16 bits, giving "SG" and 4
        // left over, which become "k".
        text += Alphabet[(buffer << (6 - bits)) & 0x3F];
    }
    return text;
}

std::optional<std::string> Base64Url::Decode(std::string_view text) {
    // One leftover character carries fewer than 8 bits: no byte ends there.
    if (text.size() % 4 == 1) {
        return std::nullopt;
    }
    std::string bytes;
    bytes.reserve(text.size() * 3 / 4);
    std::uint32_t buffer = 0;
    int bits = 0;
    for (const char c : text) {
        const int value = ValueOf(c);
        // Padding with '=' is refused too, as it is not in the alphabet.
        if (value < 0) {
            return std::nullopt;
        }
        buffer = (buffer << 6) | static_cast<std::uint32_t>(value);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes += static_cast<char>((buffer >> bits) & 0xFF);
        }
    }
    // Bits left over are dropped: "SGk" carries 18, two bytes and 2 spare.
    return bytes;
}

} // namespace Engine
