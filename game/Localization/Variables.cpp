/*
 * Translates a key and puts a value in place of each placeholder, in a single left-to-right pass.
 */
#include "game/Localization/Variables.h"

#include "game/Localization/StringExtension.h"

namespace Localization {

std::string Variables::ReplaceAndLocalize(std::string_view key, std::string_view replaceText) {
    const std::string translation = StringExtension::Translate(key);
    std::string result;
    std::size_t from = 0;
    for (std::size_t at = translation.find(ReplaceVariable); at != std::string::npos;
         at = translation.find(ReplaceVariable, from)) {
        result.append(translation, from, at - from);
        result += replaceText;
        // The search resumes after the placeholder in the translation, so a replacement that
        // itself contains "{0}" is not expanded again.
        from = at + ReplaceVariable.size();
    }
    result.append(translation, from, std::string::npos);
    return result;
}

} // namespace Localization
