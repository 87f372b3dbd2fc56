/*
 * Picks the starting language from the stored choice or the device's language, asking the caller's
 * hasTable whether it can be used.
 */
#include "game/Localization/LanguageSelection.h"

namespace Localization {

namespace {
constexpr std::string_view Fallback = "English";
}

std::string_view TableNameOfSystemLanguage(std::string_view system) {
    return system == "ChineseSimplified" ? std::string_view("Chinese") : system;
}

std::string ChooseLanguage(std::optional<std::string_view> stored, std::string_view system,
                           const std::function<bool(std::string_view)>& hasTable) {
    // A stored name without a table leads straight to English; the device's language is not tried.
    const std::string_view wanted = stored.has_value() ? *stored : TableNameOfSystemLanguage(system);
    return std::string(!wanted.empty() && hasTable(wanted) ? wanted : Fallback);
}

} // namespace Localization
