/*
 * Checks how a language is picked, remembered and shown, from the bare choice function up to text
 * elements in a headless app. The fixture tests go through one service instance and the preference
 * that holds its choice: a value stored before the service is first asked decides the starting
 * language, and later changes are written back to it. Lookups then return either the text of the
 * current table or a visible marker. The last test follows a language change from the service
 * through its event to the components that fill the text elements.
 */
#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/Localization/LanguageSelection.h"
#include "game/Localization/LocalizationKeys.h"
#include "game/Localization/LocalizationService.h"
#include "game/Localization/StringExtension.h"
#include "game/Localization/UILocalization.h"
#include "game/Localization/UILocalizationKeys.h"
#include "game/Localization/UILocalizationWithReplace.h"
#include "game/Localization/Variables.h"
#include "tests/support/HeadlessApp.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace {

using Localization::LocalizationService;
using Localization::StringExtension;
using Localization::Variables;

class LocalizationServiceTest : public TestSupport::HeadlessAppTest {
protected:
    // Asks for the instance on each call instead of keeping a reference, so a test that calls
    // Restart() goes on with the instance that is current afterwards.
    static LocalizationService& Service() { return *LocalizationService::Instance(); }
    // Reads the preference itself rather than asking the service, so a test can tell what was
    // stored from what the service holds in memory.
    static std::string Stored() { return Engine::PlayerPrefs::GetString(LocalizationService::PreferenceKey); }
};

// An absent stored value and an empty one differ: nullopt means nothing was chosen yet, while ""
// counts as a choice without a table.
struct Choice {
    std::optional<std::string_view> stored;
    std::string_view system;
    std::string_view chosen;
};

TEST(LanguageSelection, StoredChoiceThenSystemLanguageThenEnglish) {
    const std::vector<std::string_view> tables{"English", "Russian", "Chinese"};
    // Matches whole names, so "ChineseSimplified" is not found as it stands; ChooseLanguage has to
    // arrive at "Chinese" by itself.
    const auto hasTable = [&](std::string_view name) {
        return std::find(tables.begin(), tables.end(), name) != tables.end();
    };
    // The system language counts when nothing is stored. With "German" stored and "Russian" as the
    // system language the result is "English", although Russian has a table.
    const Choice cases[] = {
        {std::nullopt, "Russian", "Russian"},
        {std::nullopt, "German", "English"},
        {std::nullopt, "ChineseSimplified", "Chinese"},
        {std::nullopt, "", "English"},
        {"Russian", "German", "Russian"},
        {"English", "Russian", "English"},
        {"German", "Russian", "English"},
        {"", "Russian", "English"},
    };
    for (const Choice& c : cases) {
        EXPECT_EQ(Localization::ChooseLanguage(c.stored, c.system, hasTable), c.chosen)
            << c.stored.value_or("(none)") << " / " << c.system;
    }
}

TEST_F(LocalizationServiceTest, FirstStartUsesTheDeviceLanguageAndStoresIt) {
    // The expectations below rest on this value, so the test stops here if the platform reports
    // another language.
    ASSERT_EQ(Engine::Application::SystemLanguage(), "English"); // the headless platform's
    EXPECT_EQ(Service().CurrentLocalization(), "English");
    EXPECT_EQ(Stored(), "English");
    EXPECT_EQ(Service().GetTextByKey("gameplayLevel"), "Level {0}");
}

TEST_F(LocalizationServiceTest, AStoredChoiceWins) {
    // Stored before the first call to Service() in this test. The headless system language is
    // English, so "Russian" can come from nowhere but this preference.
    Engine::PlayerPrefs::SetString(LocalizationService::PreferenceKey, "Russian");
    EXPECT_EQ(Service().CurrentLocalization(), "Russian");
    EXPECT_EQ(StringExtension::Translate("pauseWindowTitle"), "Пауза");
}

TEST_F(LocalizationServiceTest, ALanguageWithoutATableFallsBackToEnglishAndStoresIt) {
    Engine::PlayerPrefs::SetString(LocalizationService::PreferenceKey, "German");
    EXPECT_EQ(Service().CurrentLocalization(), "English");
    // The fallback replaces the stored "German", so the preference names a language that has a
    // table.
    EXPECT_EQ(Stored(), "English");

    Service().ChangeLocalization("Klingon");
    EXPECT_EQ(Service().CurrentLocalization(), "English");
    EXPECT_EQ(Stored(), "English");
    EXPECT_EQ(Service().GetTextByKey("pauseWindowTitle"), "Pause");
}

TEST_F(LocalizationServiceTest, MissingAndEmptyKeysShowWhatIsWrong) {
    EXPECT_EQ(Service().GetTextByKey("noSuchKey"), "[ERROR KEY noSuchKey]");
    EXPECT_EQ(Service().GetTextByKey(""), "[EMPTY]");
}

TEST_F(LocalizationServiceTest, DuplicateAndIncompleteRowsOfATableAreSkipped) {
    const TestSupport::TempFolder resources;
    std::filesystem::create_directories(resources.Path() / "Localization");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before Restart() has it read.
    std::ofstream(resources.Path() / "Localization" / "English.csv", std::ios::binary) << "Key,English\n"
                                                                                          "twice,First\n"
                                                                                          "twice,Second\n"
                                                                                          "untranslated,\n"
                                                                                          ",No key\n"
                                                                                          "short\n";
    // Must be set before Restart(), since the table is looked up in this folder when the app comes
    // up again.
    resourcesFolder = resources.Path();
    Restart();

    EXPECT_EQ(Service().GetTextByKey("twice"), "First");
    EXPECT_TRUE(log.Contains("Key twice already exist"));
    // A row with a key but an empty translation is dropped, so the lookup gives the same marker as
    // an unknown key instead of blank text.
    EXPECT_EQ(Service().GetTextByKey("untranslated"), "[ERROR KEY untranslated]");
    EXPECT_EQ(Service().GetTextByKey("short"), "[ERROR KEY short]");
    EXPECT_EQ(Service().GetTextByKey("Key"), "[ERROR KEY Key]"); // the header is not a row
}

TEST_F(LocalizationServiceTest, QuotedCommasQuotesAndLineBreaksSurviveTheTable) {
    EXPECT_EQ(StringExtension::Translate("moreGamesWindowText"), "Try our other \"triple\" puzzles, too!");
    EXPECT_EQ(StringExtension::ParceNewLine(StringExtension::Translate("tutorialHowToPlayText")),
              "Collect all the items before time runs out.\nDon't fill up all the cells!");
    EXPECT_EQ(StringExtension::ParceNewLine(""), "");
    // The input holds backslash-n pairs, not line breaks. The two pairs become breaks; the last
    // backslash has no n after it and stays.
    EXPECT_EQ(StringExtension::ParceNewLine("a\\nb\\n\\"), "a\nb\n\\");
}

TEST_F(LocalizationServiceTest, ReplaceAndLocalizeFillsEveryPlaceholder) {
    EXPECT_EQ(Variables::ReplaceAndLocalize("freeCoinsWindowButton", Variables::Sprites::AdGreen),
              "<sprite=\"ad-icon-green\" name=\"ad-icon-green\"> Get");
    // The value is inserted as text, so the leading zero of "07" is kept.
    EXPECT_EQ(Variables::ReplaceAndLocalize("dailyRewardWindowDay", "07"), "Day 07");
    Service().ChangeLocalization("Russian");
    EXPECT_EQ(Variables::ReplaceAndLocalize("gameplayLevel", "12"), "Уровень 12");
}

TEST_F(LocalizationServiceTest, EveryGameKeyIsTranslatedInEveryLanguage) {
    for (const std::string_view language : {"English", "Russian"}) {
        Service().ChangeLocalization(language);
        // Without this stop, a language that fell back to English would pass the key checks below
        // with English texts.
        ASSERT_EQ(Service().CurrentLocalization(), language);
        for (const std::string_view key : Localization::LocalizationKeys::All) {
            // Looks for the marker instead of comparing texts, so wording can change freely. Rows
            // with an empty translation are caught too, because loading drops them.
            EXPECT_EQ(Service().GetTextByKey(key).find("[ERROR KEY"), std::string::npos)
                << language << ": " << key;
        }
    }
}

TEST_F(LocalizationServiceTest, SwitchingLanguageNotifiesAndTextElementsFollow) {
    Engine::GameObject& label = Engine::GameObject::Create("Title");
    Engine::Text& text = label.AddComponent<Engine::Text>();
    auto& localization = label.AddComponent<Localization::UILocalization>();
    localization.Key = "tutorialHowToPlayText";

    Engine::GameObject& custom = Engine::GameObject::Create("Custom");
    Engine::Text& customText = custom.AddComponent<Engine::Text>();
    customText.text = "set by code";
    auto& customLocalization = custom.AddComponent<Localization::UILocalization>();
    customLocalization.Key = "pauseWindowTitle";
    // Keeps the component from overwriting the text, both at the first Step() and at a language
    // change, even though its key has a translation.
    customLocalization.IsCustomLocalization = true;

    Engine::GameObject& combined = Engine::GameObject::Create("Combined");
    Engine::Text& combinedText = combined.AddComponent<Engine::Text>();
    auto& keys = combined.AddComponent<Localization::UILocalizationKeys>();
    // Placeholders are filled by position from Keys: {0} gives "Sound", {1} gives "Yes", and the
    // unknown third key leaves its marker in place. The escaped \n ends up as a line break.
    keys.Key = "{0}: {1}\\n{2}";
    keys.Keys = {"settingsSound", "buttonYes", "noSuchKey"};

    Engine::GameObject& once = Engine::GameObject::Create("Once");
    Engine::Text& onceText = once.AddComponent<Engine::Text>();
    auto& withReplace = once.AddComponent<Localization::UILocalizationWithReplace>();
    withReplace.text = onceText;
    withReplace.key = "gameplayLevel";
    withReplace.replaceValue = "3";

    // The components fill their texts during this step, so their fields have to be set before it.
    Step();
    EXPECT_EQ(text.text, "Collect all the items before time runs out.\nDon't fill up all the cells!");
    EXPECT_EQ(combinedText.text, "Sound: Yes\n[ERROR KEY noSuchKey]");
    EXPECT_EQ(onceText.text, "Level 3");

    // Listeners run once per change, with the new table already in.
    std::vector<std::string> seen;
    // The listener writes to seen by reference. As seen is declared first, it is destroyed after
    // the subscription and outlives the listener.
    const Engine::Subscription listening = Service().OnChangeLocalization.Subscribe(
        [&] { seen.push_back(Service().GetTextByKey("pauseWindowTitle")); });
    Service().ChangeLocalization("Russian");
    EXPECT_EQ(seen, std::vector<std::string>{"Пауза"});
    EXPECT_EQ(Stored(), "Russian");
    // No Step() runs between the change and these checks: the elements are updated within the call
    // to ChangeLocalization.
    EXPECT_EQ(text.text, "Соберите все предметы, пока не вышло время.\nНе заполняйте все ячейки!");
    EXPECT_EQ(combinedText.text, "Звук: Да\n[ERROR KEY noSuchKey]");
    EXPECT_EQ(customText.text, "set by code");
    // This component fills its text once and does not follow the change; otherwise the Russian
    // form of "Level 3" would stand here.
    EXPECT_EQ(onceText.text, "Level 3");

    // A destroyed element no longer listens.
    Engine::Destroy(label);
    // Lets the destruction take effect before the next change. The reference text belongs to the
    // destroyed label and must not be read from here on.
    Step();
    // Returns to English although "Russian" is stored, and notifies listeners like any other
    // change, which adds "Pause" to seen.
    Service().LoadDefault();
    EXPECT_EQ(seen, (std::vector<std::string>{"Пауза", "Pause"}));
    EXPECT_EQ(combinedText.text, "Sound: Yes\n[ERROR KEY noSuchKey]");
}

} // namespace
