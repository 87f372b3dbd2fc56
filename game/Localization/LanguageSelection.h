#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Localization {

// The language the game starts in: the player's stored choice, else the device's language (its
// "ChineseSimplified" goes by the table name "Chinese"), and English when that language has no table.
[[nodiscard]] std::string ChooseLanguage(std::optional<std::string_view> stored, std::string_view system,
                                         const std::function<bool(std::string_view)>& hasTable);

// The table name of a system language.
[[nodiscard]] std::string_view TableNameOfSystemLanguage(std::string_view system);

} // namespace Localization
