/*
 * Decodes UTF-8 one character at a time, to find the first bad byte or to write text so that a
 * message can show it. Both public methods step through the text by CharacterLength, whose 0 means
 * that no valid character starts there: FirstInvalidByte stops at that offset, while Printable
 * escapes one byte and goes on.
 */
#include "game/GoogleSheets/Utf8Text.h"

#include <array>

namespace GoogleSheets {

namespace {

// Continuation bytes have the top bits 10, so they run from 0x80 to 0xBF.
bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0U) == 0x80U;
}

std::string Escaped(unsigned char byte) {
    constexpr std::array<char, 16> Digits{'0', '1', '2', '3', '4', '5', '6', '7',
                                          '8', '9', 'A', 'B', 'C', 'D', 'E', 'F'};
    std::string escaped = "\\x";
    escaped += Digits[byte >> 4U];
    escaped += Digits[byte & 0x0FU];
    return escaped;
}

} // namespace

// The first byte gives the length and the top bits of the code point, and each continuation byte
// adds six more. 0xC3 0xA9 gives 3, then 3 * 64 + 41 = 233, which is U+00E9. The offset must lie
// inside the text.
std::size_t Utf8Text::CharacterLength(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t offset) { return static_cast<unsigned char>(text[at + offset]); };
    const unsigned char first = byte(0);
    if (first < 0x80U) {
        return first == 0 ? 0 : 1;
    }
    std::size_t length = 0;
    char32_t point = 0;
    char32_t smallest = 0;
    if ((first & 0xE0U) == 0xC0U) {
        length = 2;
        point = first & 0x1FU;
        smallest = 0x80;
    } else if ((first & 0xF0U) == 0xE0U) {
        length = 3;
        point = first & 0x0FU;
        smallest = 0x800;
    } else if ((first & 0xF8U) == 0xF0U) {
        length = 4;
        point = first & 0x07U;
        smallest = 0x10000;
    } else {
        return 0;
    }
    // Must come before the loop, which would otherwise read past the end of a character cut short.
    if (at + length > text.size()) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if (!IsContinuation(byte(i))) {
            return 0;
        }
        point = (point << 6U) | (byte(i) & 0x3FU);
    }
    const bool surrogate = point >= 0xD800 && point <= 0xDFFF;
    // A code point below the smallest for its length is an overlong form: 0xC0 0x80 decodes to 0,
    // which is under 0x80.
    return point < smallest || point > 0x10FFFF || surrogate ? 0 : length;
}

std::optional<std::size_t> Utf8Text::FirstInvalidByte(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = CharacterLength(text, at);
        if (length == 0) {
            return at;
        }
        at += length;
    }
    return std::nullopt;
}

std::string Utf8Text::Printable(std::string_view text) {
    std::string printable;
    printable.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const auto first = static_cast<unsigned char>(text[at]);
        const std::size_t length = CharacterLength(text, at);
        // C1 controls (U+0080 to U+009F) are two bytes, 0xC2 then 0x80 to 0x9F.
        const bool c1 = length == 2 && first == 0xC2U && static_cast<unsigned char>(text[at + 1]) < 0xA0U;
        // An invalid byte is escaped alone, so a valid character right after it is still found. A
        // C1 control has both its bytes escaped.
        if (length == 0 || first < 0x20U || first == 0x7FU || c1) {
            for (std::size_t i = 0; i < (length == 0 ? 1 : length); ++i) {
                printable += Escaped(static_cast<unsigned char>(text[at + i]));
            }
            at += length == 0 ? 1 : length;
            continue;
        }
        printable.append(text.substr(at, length));
        at += length;
    }
    return printable;
}

} // namespace GoogleSheets
