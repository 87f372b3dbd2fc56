/*
 * Checks the tutorial window, and the error and exit windows beside it, mostly through pointer
 * input over a level. The fixture puts a short list of windows in place before a test opens one;
 * the tests then open a tutorial by type, drag or tap, and read which pages are active and which
 * dots are white. An opening for a booster shows that booster's page while the index stays at the
 * first, so the first swipe goes on from Main.
 */
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/ResourceStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Content/Windows/ErrorWindowTemplate.h"
#include "game/Content/Windows/ExitGameWindowTemplate.h"
#include "game/Content/Windows/NewItemsWindowTemplate.h"
#include "game/Content/Windows/TutorialWindowTemplate.h"
#include "game/Localization/StringExtension.h"
#include "game/Services/FirebaseService/IAnalyticService.h"
#include "game/UIManagement/GameWindows/ErrorWindow.h"
#include "game/UIManagement/GameWindows/ExitGameWindow.h"
#include "game/UIManagement/GameWindows/Tutorial/HowToPlayCircles.h"
#include "game/UIManagement/GameWindows/Tutorial/SwipeArea.h"
#include "game/UIManagement/GameWindows/TutorialWindow.h"
#include "tests/game/UIManagement/GameWindows/LevelWindowsFixture.h"

#include <string>
#include <vector>

namespace {

using UIManagement::GameWindows::ErrorType;
using UIManagement::GameWindows::ErrorWindow;
using UIManagement::GameWindows::ExitGameWindow;
using UIManagement::GameWindows::TutorialType;
using UIManagement::GameWindows::TutorialWindow;
using UIManagement::GameWindows::Tutorial::HowToPlayCircles;
using UIManagement::GameWindows::Tutorial::SwipeArea;

class Tutorial : public TestLevelWindows::LevelWindows {
protected:
    // The windows of these tests over the level, in place of the game's list.
    Tutorial() {
        using UIManagement::UIWindows::Factory::WindowsStaticData;
        // A gtest fixture's constructor runs before SetUp, so the list is in place before a test
        // opens its first window. The base's constructor has already made the app.
        Engine::ResourceStore& resources = app->GetResources();
        const std::vector<UIManagement::UIWindows::Factory::WindowTemplate> windows{
            Content::Windows::NewItemsWindowTemplate(), Content::Windows::RegisterTutorialWindow(resources),
            Content::Windows::RegisterExitGameWindow(resources),
            Content::Windows::RegisterErrorWindow(resources)};
        // The lambda keeps its own copy of the list, because the asset may be built after this
        // constructor has returned.
        resources.RegisterAsset<WindowsStaticData>(std::string(WindowsStaticData::ResourcePath), [windows] {
            return std::make_shared<WindowsStaticData>(windows);
        });
    }

    TutorialWindow& Open(TutorialType type) {
        Windows().OpenInCurrentLayer<TutorialWindow>(type);
        StepSeconds(1.2F);
        return dynamic_cast<TutorialWindow&>(Windows().TopmostWindow().Value());
    }

    // A player's drag across the pages, dx canvas units to the right (negative: to the left), through the
    // event system: down, moved over several frames, up.
    void Drag(float dx) {
        const auto& rect = dynamic_cast<const Engine::RectTransform&>(Topmost("swipeArea").GetTransform());
        const Engine::Rect area = rect.ScreenRect();
        // The drag starts in the middle of the area, so it begins on the area in either direction,
        // whatever the screen size.
        const Engine::Vector2 start{area.x + 0.5F * area.width, area.y + 0.5F * area.height};
        // Pointer positions are in pixels, so canvas units are scaled first: 300 units at 0.5
        // pixels per unit make a move of 150 pixels.
        const float pixels = dx * rect.PixelsPerUnit();
        constexpr int Moves = 6;
        platform->InjectPointerMove(start);
        platform->InjectButton(0, true);
        Step();
        // A frame follows each move: for 150 pixels the pointer stands at 25, then 50, and so on
        // to 150, so the event system sees a motion and not one jump.
        for (int i = 1; i <= Moves; ++i) {
            platform->InjectPointerMove({start.x + pixels * static_cast<float>(i) / Moves, start.y});
            Step();
        }
        platform->InjectButton(0, false);
        Step(2);
    }

    // The names of the pages shown, in list order.
    [[nodiscard]] static std::vector<std::string>
    Shown(const std::vector<UIManagement::GameWindows::Tutorial::HowToPlayWindow>& pages) {
        std::vector<std::string> shown;
        // The names come back as a list, so a test catches a second page left on as well as a
        // wrong one.
        for (const auto& page : pages) {
            if (page.go->ActiveSelf()) {
                shown.push_back(page.Name());
            }
        }
        return shown;
    }
    [[nodiscard]] static std::vector<std::string> WhiteCircles(const TutorialWindow& window) {
        std::vector<std::string> white;
        for (const HowToPlayCircles& circle : window.circles) {
            // A dot has two allowed colours. One in between, as in a fade still under way, is not
            // counted as white and fails the test here by its name.
            if (circle.image->color == HowToPlayCircles::ActiveColor) {
                white.push_back(circle.Name());
            } else {
                EXPECT_EQ(circle.image->color, HowToPlayCircles::InactiveColor) << circle.Name();
            }
        }
        return white;
    }
    // Analytics the test watches, in place of the game's, for the windows opened after this.
    static TestSupport::MockAnalyticService& WatchAnalytics() {
        // NiceMock lets calls without an expectation pass silently. The registry owns the mock, so
        // the reference is good while it stays registered.
        auto analytics = std::make_unique<testing::NiceMock<TestSupport::MockAnalyticService>>();
        TestSupport::MockAnalyticService& watched = *analytics;
        Registry().RegisterSingle<Services::FirebaseService::IAnalyticService>(std::move(analytics));
        return watched;
    }
};

using Names = std::vector<std::string>;

TEST_F(Tutorial, TheOpeningShowsThePagesTheTypeAsksFor) {
    struct Case {
        TutorialType type;
        const char* title;
        const char* bottom;
        const char* page;
    };
    // Page, title and bottom part are compared separately: HowToPlay shows the same Main page as
    // the plain tutorial, but with a title and a bottom part of its own.
    const Case cases[] = {{TutorialType::Main, "Tutorial", "Main", "Main"},
                          {TutorialType::Undo, "Tutorial", "Main", "Undo"},
                          {TutorialType::Hint, "Tutorial", "Main", "Hint"},
                          {TutorialType::Shuffle, "Tutorial", "Main", "Shuffle"},
                          {TutorialType::HowToPlay, "How to play", "HowToPlay", "Main"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page + std::string(" / ") + c.bottom);
        TutorialWindow& window = Open(c.type);
        EXPECT_EQ(window.titleText->text, c.title);
        EXPECT_EQ(Shown(window.bottomWindows), Names{c.bottom});
        EXPECT_EQ(Shown(window.windows), Names{c.page});
        EXPECT_EQ(WhiteCircles(window), Names{"Main"}) << "the dots start at the first page whatever shows";
        Windows().CloseTopmostWindow({});
        StepSeconds(1.0F);
    }
}

// Swipes to the left go on through Main, Undo, Hint, Shuffle from the first of them whatever page the
// opening showed; to the right they go back; past either end and under a world unit the page stays.
TEST_F(Tutorial, ADragAcrossThePagesTurnsThemOnlyWhenItIsLongEnough) {
    // The threshold is one world unit, so 3 units lie well over it and 0.6 under it.
    constexpr float Long = 3.0F * SwipeArea::CanvasUnitsPerWorldUnit;
    constexpr float Short = 0.6F * SwipeArea::CanvasUnitsPerWorldUnit;
    struct Case {
        TutorialType type;
        std::vector<float> drags;
        const char* page;
        int index;
    };
    // Traced for the Shuffle row: the opening shows page 3 but the index is 0; two drags to the
    // left take it to 2, and one to the right takes it back to 1, which is Undo.
    const Case cases[] = {
        {TutorialType::Undo, {-Long}, "Undo", 1},
        {TutorialType::Main, {Long}, "Main", 0},
        {TutorialType::Main, {-Short}, "Main", 0},
        {TutorialType::Main, {-Long, -Short}, "Undo", 1},
        {TutorialType::Main, {-Long, -Long, -Long}, "Shuffle", 3},
        {TutorialType::Main, {-Long, -Long, -Long, -Long}, "Shuffle", 3},
        {TutorialType::Shuffle, {-Long, -Long, Long}, "Undo", 1},
        {TutorialType::HowToPlay, {-Long, -Long}, "Hint", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ToString(c.type)) + " to " + c.page);
        TutorialWindow& window = Open(c.type);
        for (const float dx : c.drags) {
            Drag(dx);
        }
        // The turn of a page takes time, so pages and dots are compared after this wait.
        StepSeconds(0.6F);
        EXPECT_EQ(window.CurrentIndex(), c.index);
        EXPECT_EQ(Shown(window.windows), Names{c.page});
        EXPECT_EQ(WhiteCircles(window), Names{c.page});
        Windows().CloseTopmostWindow({});
        StepSeconds(1.0F);
    }
}

TEST_F(Tutorial, ATapOnADotShowsItsPageAndTheSwipesGoOnFromThere) {
    TutorialWindow& window = Open(TutorialType::Main);
    TapButton("Circle Hint");
    StepSeconds(0.6F);
    EXPECT_EQ(Shown(window.windows), Names{"Hint"});
    EXPECT_EQ(WhiteCircles(window), Names{"Hint"});
    // The tap set the index to 2, so one drag to the left leads to 3, Shuffle. Had the index
    // stayed at the opening's 0, the drag would lead to Undo.
    Drag(-3.0F * SwipeArea::CanvasUnitsPerWorldUnit);
    StepSeconds(0.6F);
    EXPECT_EQ(Shown(window.windows), Names{"Shuffle"});
    EXPECT_EQ(WhiteCircles(window), Names{"Shuffle"});
}

TEST_F(Tutorial, PlayLogsTheTutorialAndClosesTheWindow) {
    TestSupport::MockAnalyticService& analytics = WatchAnalytics();
    Open(TutorialType::Hint);
    // Set before the tap, as gMock requires. It asks for exactly one call with this name and is
    // verified when the mock is destroyed.
    EXPECT_CALL(analytics, LogTutorialStep(std::string_view("Hint")));
    TapButton("play");
    StepSeconds(1.0F);
    EXPECT_EQ(Windows().TopmostWindow().Get(), nullptr);
}

TEST_F(Tutorial, TheLevelThatBringsABoosterOpensItsTutorialOnce) {
    // Without its stored record the Undo tutorial counts as not yet seen. The key is not deleted
    // again below, so the second play of level 5 must open nothing.
    Engine::PlayerPrefs::DeleteKey(TutorialRecord(TutorialType::Undo));
    PlayLevel(5);
    StepSeconds(1.5F);
    // An ASSERT, because the cast on the next line throws if another window is on top.
    ASSERT_EQ(TopmostWindowName(), "TutorialWindow");
    EXPECT_EQ(Shown(dynamic_cast<TutorialWindow&>(Windows().TopmostWindow().Value()).windows), Names{"Undo"});
    TapButton("play");
    StepSeconds(1.0F);
    PlayLevel(5);
    StepSeconds(1.5F);
    EXPECT_EQ(Windows().TopmostWindow().Get(), nullptr);
}

TEST_F(Tutorial, TheErrorWindowSaysWhatWentWrongAndOkClosesIt) {
    struct Case {
        ErrorType type;
        const char* title;
        const char* text;
    };
    const Case cases[] = {{ErrorType::NO_INTERNET, "errorWindowTitle_NoInet", "errorWindowText_NoInet"},
                          {ErrorType::NO_VIDEO, "errorWindowTitle_NoVideo", "errorWindowText_NoVideo"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        Windows().OpenInHigherLayer<ErrorWindow>(c.type);
        StepSeconds(1.2F);
        auto& window = dynamic_cast<ErrorWindow&>(Windows().TopmostWindow().Value());
        // The expected text is the translation of the key, so the test does not depend on the
        // current language.
        EXPECT_EQ(window.titleText->text, Localization::StringExtension::Translate(c.title));
        EXPECT_EQ(window.text->text, Localization::StringExtension::Translate(c.text));
        TapButton("okButton");
        StepSeconds(1.0F);
        EXPECT_EQ(Windows().TopmostWindow().Get(), nullptr);
    }
}

TEST_F(Tutorial, NoOnTheExitQuestionClosesItAndTheGameGoesOn) {
    Windows().OpenInCurrentLayer<ExitGameWindow>();
    StepSeconds(1.2F);
    ASSERT_EQ(TopmostWindowName(), "ExitGameWindow");
    TapButton("noBtn");
    StepSeconds(1.0F);
    EXPECT_EQ(Windows().TopmostWindow().Get(), nullptr);
    // A closed window alone would not show that the game goes on, so the app is asked as well.
    EXPECT_FALSE(app->HasQuit());
}

} // namespace
