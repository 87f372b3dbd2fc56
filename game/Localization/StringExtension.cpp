/*
 * Looks up keys through the localization service, and separately turns written-out line breaks
 * into real ones; callers chain the two steps themselves.
 */
#include "game/Localization/StringExtension.h"

#include "game/Localization/LocalizationService.h"

namespace Localization {

std::string StringExtension::Translate(std::string_view key) {
    const LocalizationService* service = LocalizationService::Instance();
    return service != nullptr ? service->GetTextByKey(key) : LocalizationService::MissingKeyText(key);
}

std::string StringExtension::ParceNewLine(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A backslash at the very end or before another character is copied unchanged; the four
        // characters a\nb become three.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            result += '\n';
            ++i;
        } else {
            result += text[i];
        }
    }
    return result;
}

} // namespace Localization
