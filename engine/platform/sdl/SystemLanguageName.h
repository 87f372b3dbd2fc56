#pragma once

#include <string_view>

namespace Engine {

// The game's name of a system language ("English", "ChineseTraditional", ...) for a locale given as an
// ISO 639 language code and an ISO 3166 country code ("zh", "TW"); "Unknown" for a language the game has no
// name for. Codes are matched without regard to case.
std::string_view SystemLanguageName(std::string_view language, std::string_view country);

} // namespace Engine
