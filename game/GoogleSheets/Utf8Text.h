#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace GoogleSheets {

// UTF-8 as the import checks and quotes it: a table must be valid UTF-8 to be imported, and a message
// must never carry raw control or invalid bytes to a terminal, whatever a cell holds.
class Utf8Text {
public:
    // The offset of the first byte that does not start or continue a valid UTF-8 character (overlong
    // forms, surrogates and code points past U+10FFFF count as invalid), or of the first NUL byte; none
    // when the whole text is valid.
    [[nodiscard]] static std::optional<std::size_t> FirstInvalidByte(std::string_view text);

    // The text with every invalid byte and every control character written as \xNN, so that it shows
    // as what it is; valid characters, Cyrillic among them, stay as they are.
    [[nodiscard]] static std::string Printable(std::string_view text);

private:
    // The length of the valid character at `at`, or 0.
    [[nodiscard]] static std::size_t CharacterLength(std::string_view text, std::size_t at);
};

} // namespace GoogleSheets
