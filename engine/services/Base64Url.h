#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// Base64 with the URL-safe alphabet ('-' and '_') and no '=' padding, as signed web tokens use it.
class Base64Url {
public:
    [[nodiscard]] static std::string Encode(std::string_view bytes);
    // Nothing when the text holds a character outside the alphabet or has an impossible length.
    [[nodiscard]] static std::optional<std::string> Decode(std::string_view text);
};

} // namespace Engine
