/*
 * Opens the windows that carry links, taps their buttons and compares what reaches the headless
 * platform with the links configuration. A tap first plays its click and acts afterwards, so
 * checks on a link wait through Press or StepSeconds. Reachability is set before each tap that
 * depends on it: offline, a link that needs the internet brings up the error window and leaves the
 * list of opened links as it was. That list grows through a whole test, so the checks look at its
 * size as well as its last entry. Layout, texts and the once-only opening of the rate request are
 * covered too.
 */
#include "engine/core/Random.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Localization/LocalizationService.h"
#include "game/UIManagement/GameWindows/NewGame/LinksLibrary.h"
#include "game/UIManagement/GameWindows/NewGame/NewGameEntity.h"
#include "game/UIManagement/GameWindows/NewGame/NewGamesWindow.h"
#include "game/UIManagement/GameWindows/RateOurGameWindow.h"
#include "game/UIManagement/GameWindows/SettingsWindow.h"
#include "tests/game/UIManagement/GameWindows/LevelWindowsFixture.h"

#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

using UIManagement::GameWindows::RateOurGameWindow;
using UIManagement::GameWindows::SettingsWindow;
using UIManagement::GameWindows::NewGame::GameType;
using UIManagement::GameWindows::NewGame::LinksLibrary;
using UIManagement::GameWindows::NewGame::NewGamesType;
using UIManagement::GameWindows::NewGame::NewGamesWindow;

// The windows that open links, over the shipped links configuration; the headless platform keeps each link
// it is handed.
class LinksWindows : public TestLevelWindows::LevelWindows {
protected:
    // The platform adds to this list and the tests do not empty it, so a check needs the size from
    // before the tap or a known total.
    [[nodiscard]] const std::vector<std::string>& Opened() const { return platform->OpenedLinks(); }
    // A tap on the named button, and time for its click to sound before its action.
    void Press(std::string_view name) {
        TapButton(name);
        // 36 frames, against 15 for the fake click of 0.25 s; the rest gives a window opened or
        // closed by the action time to settle.
        StepSeconds(0.6F);
    }
    // This name hides the fixture's Topmost that looks up an object by name, so that one has to be
    // called as LevelWindows::Topmost here. The cast is to a reference and throws if another
    // window is on top.
    template <class W>
    [[nodiscard]] static W& Topmost() {
        return dynamic_cast<W&>(Windows().TopmostWindow().Value());
    }
};

TEST_F(LinksWindows, TheRateButtonOpensTheStorePageOnlineAndTheErrorWindowOffline) {
    // The once-only opening leaves a record in PlayerPrefs, but a single opening is enough here:
    // the window stays up through both the online and the offline press.
    Windows().OnceOpenInCurrentLayer<RateOurGameWindow>();
    StepSeconds(1.0F);
    ASSERT_EQ(TopmostWindowName(), "RateOurGameWindow") << "its own close request while opening is ignored";

    platform->SetInternetReachable(true);
    Press("rateUs");
    ASSERT_EQ(Opened().size(), 1U);
    // Compared with the library and then with the literal address, so a change to the shipped
    // configuration shows up even though window and library would still agree.
    EXPECT_EQ(Opened().back(), LinksLibrary::Load().OwnStoreLink());
    EXPECT_EQ(Opened().back(), "https://store.example/apps/details?id=com.korvane.triplematch");
    EXPECT_EQ(TopmostWindowName(), "RateOurGameWindow") << "the request stays until it is closed";

    platform->SetInternetReachable(false);
    Press("rateUs");
    StepSeconds(0.6F);
    EXPECT_EQ(TopmostWindowName(), "ErrorWindow");
    EXPECT_EQ(Opened().size(), 1U) << "nothing is opened offline";
    Press("okButton");
    EXPECT_EQ(TopmostWindowName(), "RateOurGameWindow") << "the error stood in a higher layer";
}

// The request's card holds its picture, its text and its button a gap apart and ends under the button as far
// as its side margin, with its text at full size, in either language.
TEST_F(LinksWindows, TheRateRequestsCardFitsWhatItHoldsInEveryLanguage) {
    for (const char* language : {"English", "Russian"}) {
        SCOPED_TRACE(language);
        // The language is changed before the window opens, so each pass measures a card laid out
        // with that language's text.
        Localization::LocalizationService::Instance()->ChangeLocalization(language);
        // Opened without the once-only rule, since the same window has to come up again for the
        // second language.
        Windows().OpenInCurrentLayer<RateOurGameWindow>();
        StepSeconds(1.0F);
        // The gap above the text is the measure for the gap below it: if 24 pixels part picture
        // and text, text and button must be 23.5 to 24.5 apart.
        const float gap = GapBetween("Emblem", "Text");
        EXPECT_GT(gap, 0.0F);
        EXPECT_NEAR(GapBetween("Text", "Rate"), gap, 0.5F) << "no empty space above the button";
        const Engine::Rect card = ScreenRectOf("Frame");
        const Engine::Rect button = ScreenRectOf("Rate");
        // Rectangles start at their lower left corner with y up, so this compares the margin under
        // the button with the one to its left. A card at (20, 100) with its button at (60, 140)
        // has 40 for both.
        EXPECT_NEAR(button.y - card.y, button.x - card.x, 0.5F);
        const auto& text = *LevelWindows::Topmost("Text").GetComponentInChildren<Engine::Text>();
        EXPECT_FLOAT_EQ(text.ResolvedFontSize(), text.fontSize) << "the text is not shrunk to fit";
        Windows().CloseTopmostWindow({});
        StepSeconds(1.0F);
    }
    // The loop ends in Russian, so the language is put back for whatever uses the service next.
    // The checks above are EXPECTs, so a failed measurement does not skip this line.
    Localization::LocalizationService::Instance()->ChangeLocalization("English");
}

// Closing forgets the opening, so the request comes again at the next tenth level; the window service's own
// close (as after another window's turn) keeps it.
TEST_F(LinksWindows, ClosingTheRequestLetsItBeOfferedAgain) {
    // The window's full name is the PlayerPrefs key under which its opening is recorded.
    const std::string record(RateOurGameWindow::FullName);
    Windows().OnceOpenInCurrentLayer<RateOurGameWindow>();
    StepSeconds(1.0F);
    ASSERT_TRUE(Engine::PlayerPrefs::HasKey(record));
    Press("CloseButton");
    EXPECT_EQ(TopmostWindowName(), "");
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey(record));

    Windows().OnceOpenInCurrentLayer<RateOurGameWindow>();
    StepSeconds(1.0F);
    ASSERT_EQ(TopmostWindowName(), "RateOurGameWindow") << "offered again";
    // Closed through the window service and not by the button, so the record stays and the next
    // once-only opening shows nothing.
    Windows().CloseTopmostWindow({});
    StepSeconds(1.0F);
    EXPECT_TRUE(Engine::PlayerPrefs::HasKey(record));
    Windows().OnceOpenInCurrentLayer<RateOurGameWindow>();
    StepSeconds(1.0F);
    EXPECT_EQ(TopmostWindowName(), "") << "shown once per install unless the player closed it";
}

TEST_F(LinksWindows, TheOtherGamesWindowShowsItsPayloadsTextsAndBothGamesInRandomOrder) {
    const struct {
        NewGamesType payload;
        const char* title;
        const char* info;
    } cases[] = {
        {NewGamesType::MORE_GAMES, "More games", "Try our other \"triple\" puzzles, too!"},
        {NewGamesType::NEW_MODE, "New mode", "A new game mode is coming soon. Stay tuned!"},
    };
    std::set<GameType> firsts;
    for (int seed = 1; seed <= 12; ++seed) {
        // Odd seeds take NEW_MODE and even ones MORE_GAMES, so each payload is opened six times.
        const auto& c = cases[seed % 2];
        SCOPED_TRACE(std::to_string(seed) + " " + c.title);
        // Seeded before the window opens, so the order of the games is the same on every run of
        // the test.
        Engine::Random::InitState(seed);
        Windows().OpenInCurrentLayer<NewGamesWindow>(c.payload);
        StepSeconds(1.0F);
        auto& window = Topmost<NewGamesWindow>();
        EXPECT_EQ(window.titleText->text, c.title);
        EXPECT_EQ(window.infoText->text, c.info);
        EXPECT_NE(window.first->Game(), window.second->Game()) << "two different games";
        EXPECT_EQ(window.first->title->text, std::string(TitleOf(window.first->Game())));
        EXPECT_NE(window.first->image->sprite, window.second->image->sprite);
        // A set keeps each game once, so a size of two at the end means that both have stood
        // first.
        firsts.insert(window.first->Game());
        Windows().CloseTopmostWindow({});
        StepSeconds(1.0F);
    }
    EXPECT_EQ(firsts.size(), 2U) << "each game comes first in some openings";
}

TEST_F(LinksWindows, AGamesPictureOpensItsStorePageOnline) {
    platform->SetInternetReachable(true);
    Windows().OpenInCurrentLayer<NewGamesWindow>(NewGamesType::NEW_MODE);
    StepSeconds(1.0F);
    const LinksLibrary links = LinksLibrary::Load();
    // Read from the open window before the tap, because which game stands second is left to
    // chance.
    const GameType second = Topmost<NewGamesWindow>().second->Game();
    TapButton("second");
    EXPECT_TRUE(Opened().empty()) << "the press waits for its click sound";
    StepSeconds(0.6F);
    ASSERT_EQ(Opened().size(), 1U);
    EXPECT_EQ(Opened().back(), links.StoreLink(second));

    platform->SetInternetReachable(false);
    // The window is still on top after its link was opened, so its other picture can be tapped
    // without opening it again.
    Press("first");
    EXPECT_EQ(TopmostWindowName(), "ErrorWindow");
    EXPECT_EQ(Opened().size(), 1U);
}

// The settings window's links, with a studio's own addresses laid over the shipped ones in the data folder.
TEST_F(LinksWindows, TheSettingsLinksFollowTheConfiguration) {
    // The temporary stream closes at the end of this statement, so the whole file is on disk
    // before a window reads it. It names just two links; the store address expected below is still
    // the shipped one.
    std::ofstream(dataFolder.Path() / "PlatformServices.json") << R"({"links": {
        "supportMailbox": "care@studio.example", "privacyPage": "https://studio.example/privacy"}})";
    // The store and mail links go out even with no internet, unlike the rate request's own button;
    // the privacy page alone is tried both ways.
    const struct {
        const char* button;
        bool online;
        const char* opened; // null: nothing, the error window instead
    } cases[] = {
        {"rateBtn", false, "https://store.example/apps/details?id=com.korvane.triplematch"},
        {"feedbackBtn", false, "mailto:care@studio.example?subject=%5BFeedback%5D%20Korvane&body="},
        {"privacyPolicy", true, "https://studio.example/privacy"},
        {"privacyPolicy", false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.button) + (c.online ? " online" : " offline"));
        platform->SetInternetReachable(c.online);
        Windows().OpenInCurrentLayer<SettingsWindow>();
        StepSeconds(1.0F);
        const std::size_t before = Opened().size();
        Press(c.button);
        if (c.opened) {
            ASSERT_EQ(Opened().size(), before + 1);
            EXPECT_EQ(Opened().back(), c.opened);
            EXPECT_EQ(TopmostWindowName(), "SettingsWindow");
        } else {
            EXPECT_EQ(Opened().size(), before);
            EXPECT_EQ(TopmostWindowName(), "ErrorWindow");
            // The error window lies over the settings, so an offline case has two windows to close
            // before the next one opens its own.
            Windows().CloseTopmostWindow({});
            StepSeconds(1.0F);
        }
        Windows().CloseTopmostWindow({});
        StepSeconds(1.0F);
    }
}

} // namespace
