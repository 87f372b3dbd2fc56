/*
 * Checks that the settings, language and pause windows show the right texts, switches and card
 * size without a delay. A language tapped in the top window changes the localization service, and
 * the windows open below must be retranslated in the same frame, while the mark beside the
 * language takes time to change. The layout checks compare measured rects with each other, so they
 * name no fixed sizes. The chosen language has to be put back after a test.
 */
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/Localization/LocalizationService.h"
#include "game/UIManagement/GameWindows/LangWindow.h"
#include "game/UIManagement/GameWindows/PauseWindow.h"
#include "game/UIManagement/GameWindows/Settings/LanguageButton.h"
#include "game/UIManagement/GameWindows/Settings/LanguageSetting.h"
#include "game/UIManagement/GameWindows/SettingsWindow.h"
#include "tests/game/UIManagement/GameWindows/LevelWindowsFixture.h"

#include <string>

namespace {

using UIManagement::GameWindows::LangWindow;
using UIManagement::GameWindows::PauseWindow;
using UIManagement::GameWindows::SettingsWindow;
using UIManagement::UIWindows::IWindowsService;

class Settings : public TestLevelWindows::LevelWindows {
protected:
    // A test may end with Russian chosen, and gtest runs this after a failed assertion too, so
    // English always comes back while the service exists. It is done before the base's own
    // TearDown.
    void TearDown() override {
        if (Localization::LocalizationService* service = Localization::LocalizationService::Instance()) {
            service->ChangeLocalization("English");
        }
        LevelWindows::TearDown();
    }
    static std::string TextOf(Engine::GameObject& window, std::string_view name) {
        Engine::GameObject* found = Named(window.GetTransform(), name);
        // A name that is not found gives a placeholder text, so the comparison fails with a
        // readable message in place of a null access.
        return found ? found->GetComponentInChildren<Engine::Text>()->text : std::string("<none>");
    }
    // The mark is shown and hidden by its scale: 1 is marked, 0 is not.
    static float MarkScale(const UIManagement::GameWindows::Settings::LanguageButton& button) {
        return button.mark->GetTransform().LocalScale().x;
    }
};

TEST_F(Settings, ChoosingALanguageRetranslatesEveryOpenWindowAtOnce) {
    Windows().OpenInCurrentLayer<SettingsWindow>();
    StepSeconds(1.0F);
    auto& settings = dynamic_cast<SettingsWindow&>(Windows().TopmostWindow().Value());
    EXPECT_EQ(settings.langBtn->buttonText->text, "English");
    TapButton("langBtn");
    StepSeconds(1.0F);
    // The settings window stays open below this one, so the reference taken above remains valid
    // and its texts can be read from here.
    auto& lang = dynamic_cast<LangWindow&>(Windows().TopmostWindow().Value());
    EXPECT_FLOAT_EQ(MarkScale(*lang.english), 1.0F) << "the current language is marked";
    EXPECT_FLOAT_EQ(MarkScale(*lang.russian), 0.0F);

    struct Switch {
        const char* button;
        const char* language;
        const char* langTitle;
        const char* settingsTitle;
        const char* music;
        const char* langButton;
    };
    // Russian comes first because the windows start in English: both taps are then real changes,
    // and the second leads back to the start.
    const Switch switches[] = {
        {"russian", "Russian", "Язык", "Настройки", "Музыка", "Русский"},
        {"english", "English", "Language", "Settings", "Music", "English"},
    };
    for (const Switch& change : switches) {
        SCOPED_TRACE(change.language);
        TapButton(change.button);
        EXPECT_EQ(Localization::LocalizationService::Instance()->CurrentLocalization(), change.language);
        // In the same frame as the tap, before any further frame runs.
        EXPECT_EQ(lang.title->text, change.langTitle);
        EXPECT_EQ(TextOf(settings.GetGameObject(), "title"), change.settingsTitle);
        EXPECT_EQ(TextOf(settings.GetGameObject(), "music"), change.music);
        EXPECT_EQ(settings.langBtn->buttonText->text, change.langButton);
        // The texts were right at once; the marks need this wait to reach their final scale.
        StepSeconds(0.6F);
        const bool russian = std::string(change.language) == "Russian";
        EXPECT_FLOAT_EQ(MarkScale(*lang.russian), russian ? 1.0F : 0.0F);
        EXPECT_FLOAT_EQ(MarkScale(*lang.english), russian ? 0.0F : 1.0F);
    }
}

// The card closes up over a switch the device lacks and ends as far under its last buttons as its side
// margin.
TEST_F(Settings, TheCardFitsTheRowsItShows) {
    Windows().OpenInCurrentLayer<SettingsWindow>();
    StepSeconds(1.0F);
    auto& settings = dynamic_cast<SettingsWindow&>(Windows().TopmostWindow().Value());
    // The space is measured from the lowest switch that is on, so the test holds with or without a
    // vibrator.
    const char* lastSwitch = settings.vibration->GetGameObject().ActiveSelf() ? "vibration" : "sound";
    const float underSwitches = GapBetween(lastSwitch, "langBtn");
    EXPECT_GT(underSwitches, GapBetween("music", "sound"));
    EXPECT_LT(underSwitches, ScreenRectOf("music").height) << "no room is left for a switch not shown";
    const Engine::Rect card = ScreenRectOf("Frame");
    // Both distances start at the card's lower left corner: with the card at (100, 200) and the
    // feedback button at x 140, the privacy button must sit at y 240.
    EXPECT_NEAR(ScreenRectOf("privacyPolicy").y - card.y, ScreenRectOf("feedbackBtn").x - card.x, 0.5F);
}

// A window is drawn once in the frame it opens, before its Start: already then its switches show the settings
// and the card has its final size, with no row for a switch the device lacks (there is no vibrator here).
TEST_F(Settings, TheSwitchesAndTheCardAreRightInTheFrameTheWindowOpens) {
    struct Case {
        const char* name;
        // A pointer to the member function lets one loop open windows of two different types.
        void (IWindowsService::*open)();
    };
    const Case cases[] = {
        {"settings", &IWindowsService::OpenInCurrentLayer<SettingsWindow>},
        {"pause", &IWindowsService::OpenInCurrentLayer<PauseWindow>},
    };
    // Off before either window is made, so a switch that shows on has not taken up the setting
    // yet.
    Audio().soundOn = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        (Windows().*c.open)();
        // Nothing is stepped after the opening, so the objects are read here as they are first
        // drawn.
        const Engine::GameObject& vibration = Topmost("vibration");
        const auto& frame = dynamic_cast<const Engine::RectTransform&>(Topmost("Frame").GetTransform());
        const Engine::GameObject& sound = Topmost("sound");
        const auto* soundSwitch = sound.GetComponentInChildren<Engine::Toggle>();
        ASSERT_NE(soundSwitch, nullptr);
        EXPECT_FALSE(vibration.ActiveSelf());
        EXPECT_FALSE(soundSwitch->IsOn());
        const float opening = frame.SizeDelta().y;
        StepSeconds(1.0F);
        EXPECT_FALSE(vibration.ActiveSelf());
        EXPECT_FLOAT_EQ(frame.SizeDelta().y, opening) << "the card changed its size after it was first drawn";
        Windows().CloseTopmostWindow({});
        StepSeconds(1.0F);
    }
}

} // namespace
