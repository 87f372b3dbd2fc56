#pragma once

#include <string>
#include <string_view>

namespace Localization {

class Variables {
public:
    static constexpr std::string_view ReplaceVariable = "{0}";

    // Inline pictures for button captions.
    struct Sprites {
        static constexpr std::string_view AdGreen = "<sprite=\"ad-icon-green\" name=\"ad-icon-green\">";
    };

    // The key's translation with every "{0}" replaced by replaceText.
    [[nodiscard]] static std::string ReplaceAndLocalize(std::string_view key, std::string_view replaceText);
};

} // namespace Localization
