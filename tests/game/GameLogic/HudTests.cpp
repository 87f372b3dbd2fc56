/*
 * Plays launched levels frame by frame and checks what the in-level display makes of the timer, of
 * added time, of idle input and of the language. Sixty steps count as one second, so the frame
 * counts below are times. A test starts the first level, sets the timer or injects a key, steps,
 * and then reads the live components, which the fixture looks up in the scene by type. Requests
 * for windows are read from the log, which the fixture makes possible by registering only the
 * windows of the tests.
 */
#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/GameLogic/Hud/BoosterHud.h"
#include "game/GameLogic/Hud/Hud.h"
#include "game/GameLogic/Hud/ShakeItemsHud.h"
#include "game/GameLogic/Hud/Star.h"
#include "game/GameLogic/Hud/StarsProgressBar.h"
#include "game/Localization/LocalizationService.h"
#include "tests/game/UIManagement/WindowsFixture.h"
#include "tests/game/support/LevelTest.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <stdexcept>
#include <string>

namespace {

// The fail window is not among the windows registered here, so each time-out that asks for it
// leaves this line in the log and can be counted.
constexpr const char* TimeOutRequest =
    "No window template of the class UIManagement.GameWindows.FirstFailWindow";

class HudTest : public TestSupport::LevelTest {
protected:
    // The level's windows come with their own screens; a plain window of the tests stands in for them.
    HudTest() {
        // Done in the constructor because the asset has to be registered before a test launches
        // the game and its windows are looked up.
        Engine::ResourceStore& resources = app->GetResources();
        resources.RegisterAsset<UIManagement::UIWindows::Factory::WindowsStaticData>(
            std::string(UIManagement::UIWindows::Factory::WindowsStaticData::ResourcePath), [&resources] {
                return std::make_shared<UIManagement::UIWindows::Factory::WindowsStaticData>(
                    TestWindows::RegisterWindows(resources));
            });
    }
    [[nodiscard]] static UIManagement::UIWindows::IWindowsService& Windows() {
        return *Registry().Single<UIManagement::UIWindows::IWindowsService>();
    }
    // Looked up anew on each call and dereferenced unchecked, so a level must be on screen.
    [[nodiscard]] static GameLogic::Hud& TheHud() { return *Engine::FindObjectOfType<GameLogic::Hud>(); }
    // The name under a booster's button.
    [[nodiscard]] static const Engine::Text& NameOf(const GameLogic::BoosterHud& booster) {
        const Engine::Transform& slot = booster.GetTransform();
        // Only the slot's direct children are compared by name; the text itself may sit deeper
        // under the one that matches.
        for (std::size_t i = 0; i < slot.ChildCount(); ++i) {
            if (slot.GetChild(i).GetGameObject().Name() == "Name") {
                return *slot.GetChild(i).GetGameObject().GetComponentInChildren<Engine::Text>();
            }
        }
        throw std::logic_error("a booster without a name");
    }
    [[nodiscard]] static GameLogic::StarsProgressBar& Bar() {
        return *Engine::FindObjectOfType<GameLogic::StarsProgressBar>();
    }
    [[nodiscard]] static GameLogic::ShakeItemsHud& Hint() {
        return *Engine::FindObjectOfType<GameLogic::ShakeItemsHud>();
    }
    [[nodiscard]] static int LitStars() {
        const GameLogic::StarsProgressBar& bar = Bar();
        // Each shown star adds one, so the result runs from 0 to 3 and does not tell which stars
        // are lit.
        return static_cast<int>(bar.star1->IsShown()) + static_cast<int>(bar.star2->IsShown()) +
               static_cast<int>(bar.star3->IsShown());
    }
    [[nodiscard]] std::size_t CountOf(const std::string& text) const {
        // Kept in a local so that both iterators come from the same container. A line counts once
        // however often it holds the text.
        const auto texts = log.Texts();
        return static_cast<std::size_t>(
            std::count_if(texts.begin(), texts.end(),
                          [&text](const std::string& line) { return line.find(text) != std::string::npos; }));
    }
};

TEST_F(HudTest, TheTimeRunsDownEveryFrameAndATimeOutBelowOneSecondIsDeclaredOnceAndHolds) {
    StartFirstLevel();
    EXPECT_EQ(TheHud().levelText->text, "Level 1");
    const float before = Logic().CurTimer();
    Step(60);
    // Sixty frames take one second off; the tolerance is a little more than one frame of 1/60 s.
    EXPECT_NEAR(before - Logic().CurTimer(), 1.0F, 0.02F);
    EXPECT_NEAR(TheHud().timerImage->fillAmount, Logic().CurTimer() / Logic().MaxTimer(), 1e-5F);

    Logic().SetCurTimer(1.5F);
    // Ten frames leave about 1.33 s, still above the limit. The 30 after them would bring 1.5 s
    // down to about 0.83, so the limit is crossed on the way.
    Step(10);
    EXPECT_FALSE(log.Contains(TimeOutRequest)) << "a second left is still time";
    Step(30);
    EXPECT_EQ(CountOf(TimeOutRequest), 1U) << "below one second the fail window is asked for";
    const float held = Logic().CurTimer();
    EXPECT_LT(held, 1.0F);
    // Two more seconds of frames: exact equality shows that nothing at all is taken off, and the
    // count of one that the request is not repeated.
    Step(120);
    EXPECT_EQ(Logic().CurTimer(), held) << "the bar holds until the level is given time again";
    EXPECT_EQ(CountOf(TimeOutRequest), 1U);

    // A continue adds time: the countdown resumes.
    Logic().IncreaseTimer(30.0F);
    // Of the 30 seconds added one is used up by these 60 frames, hence 29 above the held value.
    Step(60);
    EXPECT_NEAR(Logic().CurTimer(), held + 29.0F, 0.05F);
}

TEST_F(HudTest, TheTimeHoldsWhileAWindowIsOpen) {
    StartFirstLevel();
    Step(10);
    Windows().OpenInCurrentLayer<TestWindows::InstantWindow>();
    // No frame is stepped before this, so the window has to be on top as soon as the opening call
    // returns.
    ASSERT_TRUE(Windows().TopmostWindow());
    const float held = Logic().CurTimer();
    const float bar = TheHud().slider->Value();
    Step(120);
    EXPECT_EQ(Logic().CurTimer(), held);
    EXPECT_EQ(TheHud().slider->Value(), bar);

    Windows().CloseTopmostWindow({});
    Step(60);
    EXPECT_FALSE(Windows().TopmostWindow());
    // A full second would be 1.0; the 0.1 s of slack covers the frames in which the window closes.
    EXPECT_LT(Logic().CurTimer(), held - 0.9F) << "the time runs again once the window has gone";
}

TEST_F(HudTest, AddedTimeBurstsFromTheEndOfTheTimeBarAlsoWhenItIsFull) {
    StartFirstLevel();
    const auto arrows = [this] { return World().FindObjectsOfType<Engine::ParticleSystem>(); };
    const std::size_t before = arrows().size();
    // Set well below the maximum so that all three seconds fit. The step lets the bar's handle
    // reach its new place before the burst is compared with it.
    Logic().SetCurTimer(60.5F);
    Step();
    Logic().IncreaseTimer(3.0F);
    // The burst must exist when the call returns. All particle systems of the world are counted,
    // so only the difference from the count before means anything.
    ASSERT_EQ(arrows().size(), before + 1);
    const Engine::Vector3 handle = TheHud().sliderHandle->WorldPosition();
    EXPECT_NEAR(glm::distance(arrows().back()->GetTransform().Position(), handle), 0.0F, 1e-3F);

    Logic().SetTimer();
    Logic().IncreaseTimer(3.0F);
    // The added seconds are cut off at the maximum, yet a second burst appears. No frame has
    // passed since the first one, so both are still counted.
    EXPECT_EQ(Logic().CurTimer(), Logic().MaxTimer());
    EXPECT_EQ(arrows().size(), before + 2);
}

TEST_F(HudTest, TheStarsOfTheTimeBarFollowTheTimeLeft) {
    StartFirstLevel();
    const struct {
        float left;
        int stars;
    } cases[] = {{91.0F, 3}, {90.0F, 2}, {50.9F, 2}, {50.5F, 1}, {2.0F, 0}, {93.0F, 3}};
    // The order matters: the time falls until no star is left, then 93 brings all three back,
    // which the animator checks below rely on. Each step also takes off one frame, so 90.0 is
    // judged as about 89.98.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.left);
        Logic().SetCurTimer(c.left);
        Step();
        EXPECT_EQ(LitStars(), c.stars);
    }
    // The third star came back by time added: it plays its appearing.
    EXPECT_EQ(Bar().star3->animator->CurrentState(), GameLogic::Star::AppearState);
    EXPECT_EQ(Bar().star1->animator->CurrentState(), GameLogic::Star::AppearState);
    Logic().SetCurTimer(80.0F);
    Step();
    EXPECT_EQ(Bar().star3->animator->CurrentState(), GameLogic::Star::HideState);
}

TEST_F(HudTest, TheShakeHintShowsFromLevelTwentyAfterFiveIdleSecondsForThreeSeconds) {
    StartFirstLevel();
    PlayLevel(19);
    Step(6 * 60);
    EXPECT_FALSE(Hint().IsShowing()) << "level 19";

    PlayLevel(20);
    // The player's last touch starts the idle wait.
    platform->InjectKeyPress(Engine::KeyCode::Space);
    Step(2);
    // With the two frames above this makes 292, about 4.87 s of idling; the next 12 bring it to
    // 304, just past five seconds.
    Step(5 * 60 - 10);
    EXPECT_FALSE(Hint().IsShowing());
    Step(12);
    ASSERT_TRUE(Hint().IsShowing()) << "level 20";
    EXPECT_TRUE(Hint().shakeItGO->ActiveSelf());
    Step(3 * 60 + 2);
    EXPECT_FALSE(Hint().shakeItGO->ActiveSelf());
    EXPECT_TRUE(log.Contains("ShowShakeIt finish"));

    // A key held puts the hint away and starts the wait again.
    Step(5 * 60);
    // No key was pressed since the first hint, so the wait starts again by itself once a hint has
    // ended.
    ASSERT_TRUE(Hint().IsShowing());
    platform->InjectKeyPress(Engine::KeyCode::Space);
    Step();
    EXPECT_FALSE(Hint().IsShowing());
    EXPECT_FALSE(Hint().shakeItGO->ActiveSelf());
}

// The boosters' names under their buttons: in each language all three at the same size, the one asked for,
// with clear space between neighbours.
TEST_F(HudTest, TheBoosterNamesFitAtTheirCaptionSizeInEveryLanguage) {
    StartFirstLevel();
    GameLogic::Hud& hud = TheHud();
    // Listed from left to right, because each name is compared with the right edge of the one
    // before it.
    const GameLogic::BoosterHud* boosters[] = {hud.undoBooster.Get(), hud.autoCollectBooster.Get(),
                                               hud.shuffleBooster.Get()};
    for (const char* language : {"English", "Russian"}) {
        SCOPED_TRACE(language);
        Localization::LocalizationService::Instance()->ChangeLocalization(language);
        Step(2);
        // Far left of any screen, so the first name of each language passes.
        float rightOfLast = -1e9F;
        for (const GameLogic::BoosterHud* booster : boosters) {
            const Engine::Text& name = NameOf(*booster);
            SCOPED_TRACE(name.text);
            EXPECT_FLOAT_EQ(name.ResolvedFontSize(), name.fontSize) << "the name is not shrunk to fit";
            const auto& rect = dynamic_cast<const Engine::RectTransform&>(name.GetTransform());
            const Engine::Rect box = rect.ScreenRect();
            // Half the width of the drawn text in screen units. A preferred width of 80 in a rect
            // 100 wide that covers 50 on screen gives 20. The text is taken as centred in its box.
            const float half = 0.5F * name.PreferredWidth() * box.width / rect.GetRect().width;
            EXPECT_GT(box.x + 0.5F * box.width - half, rightOfLast) << "the names stand apart";
            rightOfLast = box.x + 0.5F * box.width + half;
        }
    }
    // The service is reached through a static instance and not held by the fixture, so the
    // language is put back.
    Localization::LocalizationService::Instance()->ChangeLocalization("English");
}

} // namespace
