#pragma once

#include <string>
#include <string_view>

namespace Localization {

class StringExtension {
public:
    // The key's text in the current language; the missing-key text once the service is gone (at exit).
    [[nodiscard]] static std::string Translate(std::string_view key);
    // Every backslash followed by "n" becomes a line break, as the tables write them.
    [[nodiscard]] static std::string ParceNewLine(std::string_view text);
};

} // namespace Localization
