/*
 * Checks which language name a locale's language and country codes give.
 */
#include "engine/platform/sdl/SystemLanguageName.h"

#include <gtest/gtest.h>

namespace {

TEST(SystemLanguageName, LocalesMapToTheGamesLanguageNames) {
    struct Case {
        const char* language;
        const char* country;
        const char* name;
    };
    // Upper or lower case makes no difference. The country decides for Chinese: TW and HK give the
    // traditional script, CN or none the simplified. Codes without a name here, "C" and empty ones
    // included, give "Unknown".
    for (const Case& c : {Case{"en", "US", "English"}, Case{"ru", "", "Russian"}, Case{"DE", "at", "German"},
                          Case{"pt", "BR", "Portuguese"}, Case{"zh", "CN", "ChineseSimplified"},
                          Case{"zh", "", "ChineseSimplified"}, Case{"zh", "tw", "ChineseTraditional"},
                          Case{"zh", "HK", "ChineseTraditional"}, Case{"uk", "UA", "Ukrainian"},
                          Case{"nb", "NO", "Norwegian"}, Case{"C", "", "Unknown"}, Case{"", "", "Unknown"},
                          Case{"tlh", "", "Unknown"}}) {
        EXPECT_EQ(Engine::SystemLanguageName(c.language, c.country), c.name)
            << c.language << "_" << c.country;
    }
}

} // namespace
