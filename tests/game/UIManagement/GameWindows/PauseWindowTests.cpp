/*
 * Opens the pause window over a running level and checks its effect on time, on the settings and
 * on its own layout. Opening stops the global time scale, and continuing, restarting or going home
 * must each bring it back to 1. The vibration switch depends on a fake service that has to be
 * registered before the window opens. Tests that open the window twice close it with the continue
 * button and step a second before the next opening.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Toggle.h"
#include "game/Services/AudioService/IVibrationService.h"
#include "game/Services/IGameLogic.h"
#include "game/States/LoadLevelState.h"
#include "game/UIManagement/GameWindows/PauseWindow.h"
#include "tests/game/UIManagement/GameWindows/LevelWindowsFixture.h"

#include <memory>

namespace {

using Services::AudioService::SoundName;
using UIManagement::GameWindows::PauseWindow;

// A device with or without a vibrator; the switch is kept as a player's choice.
class FakeVibration final : public Services::AudioService::IVibrationService {
public:
    explicit FakeVibration(bool hasVibrator) : _hasVibrator(hasVibrator) {}
    void Initialization() override {}
    [[nodiscard]] bool VibrationStatus() const override { return status; }
    void SetVibrationStatus(bool value) override { status = value; }
    [[nodiscard]] bool HasVibrator() const override { return _hasVibrator; }
    void Vibrate(Services::AudioService::VibrationType /*type*/) override {}

    bool status = true;

private:
    bool _hasVibrator;
};

class Pause : public TestLevelWindows::LevelWindows {
protected:
    // The reference is taken before the pointer moves into the registry, which owns the fake from
    // then on. Call this before Open, so that the window finds the fake.
    FakeVibration& UseVibrator(bool hasVibrator) {
        auto vibration = std::make_unique<FakeVibration>(hasVibrator);
        FakeVibration& fake = *vibration;
        Registry().RegisterSingle<Services::AudioService::IVibrationService>(std::move(vibration));
        return fake;
    }
    // Steps a full second so that the opening is over before a test taps a button. The cast throws
    // std::bad_cast when another window is on top.
    PauseWindow& Open() {
        Windows().OpenInCurrentLayer<PauseWindow>();
        StepSeconds(1.0F);
        return dynamic_cast<PauseWindow&>(Windows().TopmostWindow().Value());
    }
    [[nodiscard]] static float Countdown() { return Logic().CurTimer(); }
};

TEST_F(Pause, TheLevelsClockStandsStillWhileOpenAndRunsAgainOnContinue) {
    PlayLevel(2);
    Step(30);
    const float before = Countdown();
    Open();
    const float paused = Countdown();
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 0.0F);
    StepSeconds(3.0F);
    EXPECT_FLOAT_EQ(Countdown(), paused) << "no time passes behind the pause";
    // Open itself steps a second, so a loss of at most 0.1 s shows that the clock stopped early in
    // the opening and not at its end.
    EXPECT_LE(before - paused, 0.1F);

    TapButton("continueBtn");
    StepSeconds(1.0F);
    EXPECT_EQ(TopmostWindowName(), "");
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 1.0F);
    StepSeconds(2.0F);
    // Three seconds have been stepped since the tap; asking for more than 1.5 of them leaves room
    // for the closing.
    EXPECT_LT(Countdown(), paused - 1.5F) << "the countdown runs again";
}

TEST_F(Pause, LeavingTheLevelFromThePauseStartsTheClockAgain) {
    struct Case {
        const char* button;
        const char* scene;
    };
    const Case cases[] = {{"restartBtn", "Game"}, {"homeBtn", "Lobby"}};
    for (const Case& leave : cases) {
        SCOPED_TRACE(leave.button);
        // The home button leaves the Lobby active, so a case that follows it needs the level scene
        // loaded again. A restart ends in Game and this is skipped.
        if (ActiveScene() != "Game") {
            Machine().Enter<States::LoadLevelState, std::string>("Game");
            StepUntilSpawned();
        }
        PlayLevel(2);
        Open();
        ASSERT_FLOAT_EQ(Engine::Time::TimeScale(), 0.0F);
        TapButton(leave.button);
        Step(40);
        EXPECT_EQ(ActiveScene(), leave.scene);
        EXPECT_NE(TopmostWindowName(), "PauseWindow");
        EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 1.0F) << "nothing stays frozen after the pause is gone";
    }
}

TEST_F(Pause, TheSwitchesShowAndKeepTheSettingsAndHideVibrationWithoutAVibrator) {
    for (const bool hasVibrator : {false, true}) {
        SCOPED_TRACE(hasVibrator ? "with a vibrator" : "without a vibrator");
        FakeVibration& vibration = UseVibrator(hasVibrator);
        // Music off and sound on: with two different values, a switch bound to the wrong setting
        // would show.
        Audio().ambientOn = false;
        Audio().played.clear();
        PauseWindow& window = Open();
        EXPECT_EQ(window.vibration->GetGameObject().ActiveSelf(), hasVibrator);
        EXPECT_FALSE(window.music->IsOn()) << "shows the kept setting";
        EXPECT_TRUE(window.sound->IsOn());
        EXPECT_TRUE(Audio().Times(SoundName::ButtonClick).empty()) << "showing a setting is not a change";

        TapButton("music");
        TapButton("sound");
        EXPECT_TRUE(Audio().ambientOn);
        EXPECT_FALSE(Audio().soundOn);
        if (hasVibrator) {
            TapButton("vibration");
            EXPECT_FALSE(vibration.status);
        }
        // The record was cleared above, so the taps of this pass alone count: two, or three with a
        // vibrator. The vibration tap counts although sound is off by then.
        EXPECT_EQ(Audio().Times(SoundName::ButtonClick).size(), hasVibrator ? 3U : 2U);
        // The tap switched sound off, and the next pass expects it on again.
        Audio().soundOn = true;
        TapButton("continueBtn");
        StepSeconds(1.0F);
    }
}

// The rows stack from the card's top and the card ends a padding under its last buttons, so a hidden switch
// leaves no hole: the same space under the last switch shown, and a card one row shorter.
TEST_F(Pause, AHiddenVibrationSwitchLeavesNoGapAndTheCardFitsItsRows) {
    struct Look {
        float rowGap = 0.0F;
        float row = 0.0F;
        float underSwitches = 0.0F;
        float card = 0.0F;
    };
    Look looks[2];
    for (const bool hasVibrator : {true, false}) {
        SCOPED_TRACE(hasVibrator ? "with a vibrator" : "without a vibrator");
        UseVibrator(hasVibrator);
        Open();
        Look& look = looks[hasVibrator ? 0 : 1];
        look.rowGap = GapBetween("music", "sound");
        look.row = ScreenRectOf("music").height;
        look.underSwitches = GapBetween(hasVibrator ? "vibration" : "sound", "continueBtn");
        look.card = ScreenRectOf("Frame").height;
        EXPECT_GT(look.rowGap, 0.0F);
        EXPECT_GT(look.underSwitches, look.rowGap) << "the buttons stand apart from the switches";
        TapButton("continueBtn");
        StepSeconds(1.0F);
    }
    EXPECT_NEAR(looks[1].underSwitches, looks[0].underSwitches, 0.5F);
    // With rows 100 high and 20 apart, for example, the card without the switch must be 120
    // shorter; half a pixel is left for rounding.
    EXPECT_NEAR(looks[0].card - looks[1].card, looks[0].row + looks[0].rowGap, 0.5F);
}

} // namespace
