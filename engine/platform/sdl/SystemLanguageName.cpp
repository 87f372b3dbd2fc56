/*
 * Turns a locale's language and country codes into a fixed language name by lowercasing the code
 * and looking it up in a constant table. Chinese is settled before the lookup, being the one
 * language here whose name depends on the country. The result is a view of a string literal, so it
 * stays valid however long the caller keeps it.
 */
#include "engine/platform/sdl/SystemLanguageName.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <utility>

namespace Engine {

namespace {

std::string Lower(std::string_view text) {
    std::string lowered(text);
    // std::tolower has undefined behaviour for negative values other than EOF, and a plain char
    // above 127 can be negative, so each byte is passed as an unsigned char.
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lowered;
}

// ISO 639-1 codes (and the few three-letter ones systems report) to the system-language names.
constexpr auto Names = std::to_array<std::pair<std::string_view, std::string_view>>({
    {"af", "Afrikaans"},     {"ar", "Arabic"},        {"be", "Belarusian"}, {"bg", "Bulgarian"},
    {"bs", "SerboCroatian"}, {"ca", "Catalan"},       {"cs", "Czech"},      {"da", "Danish"},
    {"de", "German"},        {"el", "Greek"},         {"en", "English"},    {"es", "Spanish"},
    {"et", "Estonian"},      {"eu", "Basque"},        {"fi", "Finnish"},    {"fo", "Faroese"},
    {"fr", "French"},        {"he", "Hebrew"},        {"hi", "Hindi"},      {"hr", "SerboCroatian"},
    {"hu", "Hungarian"},     {"id", "Indonesian"},    {"is", "Icelandic"},  {"it", "Italian"},
    {"iw", "Hebrew"},        {"ja", "Japanese"},      {"ko", "Korean"},     {"lt", "Lithuanian"},
    {"lv", "Latvian"},       {"nb", "Norwegian"},     {"nl", "Dutch"},      {"nn", "Norwegian"},
    {"no", "Norwegian"},     {"pl", "Polish"},        {"pt", "Portuguese"}, {"ro", "Romanian"},
    {"ru", "Russian"},       {"sh", "SerboCroatian"}, {"sk", "Slovak"},     {"sl", "Slovenian"},
    {"sr", "SerboCroatian"}, {"sv", "Swedish"},       {"th", "Thai"},       {"tr", "Turkish"},
    {"uk", "Ukrainian"},     {"vi", "Vietnamese"},
});

} // namespace

std::string_view SystemLanguageName(std::string_view language, std::string_view country) {
    const std::string code = Lower(language);
    if (code == "zh") {
        // Taiwan, Hong Kong and Macau write the traditional characters; everywhere else the simplified ones.
        const std::string region = Lower(country);
        // The country only picks between the two names: "zh" with "TW" gives ChineseTraditional,
        // while "zh" with "CN" or an empty country gives ChineseSimplified.
        return region == "tw" || region == "hk" || region == "mo" ? "ChineseTraditional"
                                                                  : "ChineseSimplified";
    }
    // The whole code has to match: "EN" is lowered to "en" and finds English, but "en-US" or an
    // empty code equals no entry and ends as "Unknown".
    const auto* const found =
        std::find_if(Names.begin(), Names.end(), [&code](const auto& entry) { return entry.first == code; });
    return found == Names.end() ? "Unknown" : found->second;
}

} // namespace Engine
