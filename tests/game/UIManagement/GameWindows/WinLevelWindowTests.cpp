/*
 * Plays levels to a win and checks the window that follows: its stars, bonus bar, gift and the
 * button onward. A test sets the seconds left, which decide the stars, and the stars are added to
 * a running total. When the total reaches the target, the gift box opens, the reward is paid and
 * the target is taken off the total. All this runs on timed steps, so what a check may expect
 * depends on the time stepped since the window was made.
 */
#include "engine/anim/Animator.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Localization/LocalizationService.h"
#include "game/Localization/StringExtension.h"
#include "game/Services/DataManagementService/IConfigDatabaseProvider.h"
#include "game/States/LobbyState.h"
#include "game/Tools/Buttons/CustomButton.h"
#include "game/Tools/FadePanel.h"
#include "game/UILogic/EndLevelRewardFactory.h"
#include "game/UILogic/StarAnimation.h"
#include "game/UIManagement/GameWindows/WinLevelWindow.h"
#include "tests/game/UIManagement/GameWindows/LevelWindowsFixture.h"

#include <gmock/gmock.h>

namespace {

using Services::AudioService::SoundName;
using Services::DataManagementService::PropertyType;
using Services::DataManagementService::VariablesDataType;
using testing::ElementsAre;
using testing::FloatNear;
using UIManagement::GameWindows::WinLevelWindow;

constexpr float Frame = 1.0F / 60.0F;

class WinWindow : public TestLevelWindows::LevelWindows {
protected:
    // Wins the level with that much time left, as the end of a level does once its windows are through.
    WinLevelWindow& Win(int level, float secondsLeft) {
        PlayLevel(level);
        // The time left decides the stars: in the tests below 30 seconds give one star on level 1,
        // and 100 seconds give three on levels 2 and 3.
        Logic().SetCurTimer(secondsLeft);
        Logic().CreateCompleteLevelWindow();
        // Recording the win is what turns a later win of the same level into a replay, which adds
        // no stars to the total.
        Progress().CompleteLevel(level, Logic().LevelStars());
        return dynamic_cast<WinLevelWindow&>(Windows().TopmostWindow().Value());
    }
    void CloseWindow() {
        Windows().CloseTopmostWindow({});
        Step(30);
    }
    [[nodiscard]] static int Coins() { return Progress().GetPropertyCount(PropertyType::Coins); }
    // Takes the parents into account: an object that is on inside a hidden panel does not count as
    // shown.
    [[nodiscard]] static bool Shown(const Engine::GameObject& object) { return object.ActiveInHierarchy(); }
    [[nodiscard]] std::string RewardText(std::string_view item) const {
        return Named(Topmost(item).GetTransform(), "Amount")
            ->GetComponentInChildren<Engine::Text>(true)
            ->text;
    }
};

TEST_F(WinWindow, AOneStarWinLightsOneStarFliesItToTheBarAndShowsTheButtonAfterItsWait) {
    WinLevelWindow& window = Win(1, 30.0F);
    ASSERT_EQ(Logic().LevelStars(), 1);
    ASSERT_EQ(Audio().Times(SoundName::WinWindowOpen).size(), 1U);
    // The later times are compared with this sound's time, so the frames that Win itself takes do
    // not matter.
    const float opened = Audio().Times(SoundName::WinWindowOpen)[0];
    EXPECT_FALSE(Shown(Topmost("nextLevel")));
    EXPECT_EQ(window.starProgressText->text, "1/10");

    StepSeconds(1.3F);
    // Two and a half frames, about 0.04 s, because a timed step can only fall on a frame and not
    // between two.
    const float near = 2.5F * Frame;
    EXPECT_THAT(Audio().Times(SoundName::StarOn), ElementsAre(FloatNear(opened + 0.3F, near)));
    EXPECT_THAT(Audio().Times(SoundName::FadingStar),
                ElementsAre(FloatNear(opened + 0.4F, near), FloatNear(opened + 0.4F, near)))
        << "the two others turn unlit at once";
    // The unlit stars turn at 0.4 s; 0.2 s of wait and 0.5 s of flight after that make 1.1 s.
    EXPECT_THAT(Audio().Times(SoundName::StarsProgressBarFly), ElementsAre(FloatNear(opened + 1.1F, near)))
        << "one star leaves 0.2 s later and flies for 0.5 s";
    EXPECT_TRUE(window.stars[0]->isActive);
    EXPECT_FALSE(window.stars[1]->isActive);
    EXPECT_FALSE(window.stars[2]->isActive);
    EXPECT_FALSE(Shown(Topmost("nextLevel")));

    StepSeconds(0.4F);
    EXPECT_TRUE(Shown(Topmost("nextLevel"))) << "1.6 s after the window was made";

    // Below the target no gift opens and nothing is paid.
    const int coins = Coins();
    StepSeconds(1.5F);
    // One star of the ten needed: 1 / 10 = 0.1.
    EXPECT_FLOAT_EQ(window.bonusProgress->fillAmount, 0.1F);
    EXPECT_TRUE(Audio().Times(SoundName::OpenGiftBox).empty());
    EXPECT_EQ(window.animator->CurrentState(), "Idle");
    EXPECT_FALSE(Shown(window.rewardPanel->GetGameObject()));
    EXPECT_FALSE(Shown(window.gotAllStars->GetGameObject()));
    EXPECT_EQ(Coins(), coins);
    EXPECT_FALSE(Progress().GetVariables(VariablesDataType::GetFirstGift));
}

TEST_F(WinWindow, AReplayWithoutNewStarsStillFillsTheBarAndSaysAllStarsWereWon) {
    const struct {
        bool replay;
        float from;
    } plays[] = {{false, 0.0F}, {true, 0.0F}};
    // Level 3 is won twice with three stars. The total is 3 both times, and on the replay too the
    // bar runs from 0 to 3 / 10 = 0.3.
    for (const auto& play : plays) {
        SCOPED_TRACE(play.replay ? "replay" : "first");
        WinLevelWindow& window = Win(3, 100.0F);
        EXPECT_EQ(Logic().IsLevelReplay(), play.replay);
        EXPECT_EQ(Logic().TotalStarsCount(), 3) << "only the first win counts";
        EXPECT_FLOAT_EQ(window.bonusProgress->fillAmount, play.from);
        StepSeconds(2.5F);
        EXPECT_FLOAT_EQ(window.bonusProgress->fillAmount, 0.3F);
        EXPECT_EQ(Shown(window.gotAllStars->GetGameObject()), play.replay);
        CloseWindow();
    }
}

TEST_F(WinWindow, TheFirstGiftAtTwelveStarsShowsTenOfTenOpensTheBoxPaysAndKeepsTwo) {
    // Nine stars before the win and three from it make 12. The text stops at the target, 10/10,
    // and the gift takes 10 off, which leaves 2 both in the logic and in PlayerPrefs.
    Engine::PlayerPrefs::SetInt("TotalStarsCount", 9);
    const auto& first = Registry()
                            .Single<Services::DataManagementService::IGlobalDatabaseService>()
                            ->ConfigDatabase()
                            .StarsRewardConfig()
                            .front();
    const int coins = Coins();
    WinLevelWindow& window = Win(2, 100.0F);
    EXPECT_EQ(Logic().TotalStarsCount(), 12);
    EXPECT_EQ(window.starProgressText->text, "10/10");
    EXPECT_FALSE(window.getDouble->button->Interactable());

    StepSeconds(2.6F);
    EXPECT_EQ(Audio().Times(SoundName::OpenGiftBox).size(), 1U);
    // At 2.6 s the box may still be opening or already stand open; both are right.
    EXPECT_THAT(window.animator->CurrentState(), testing::AnyOf("Open", "Opened"));
    EXPECT_TRUE(Shown(Topmost("Confetti")));
    EXPECT_TRUE(Progress().GetVariables(VariablesDataType::GetFirstGift));
    EXPECT_EQ(Coins(), coins + first.coins);
    // This is the index of the next gift: row 0 has been paid, so row 1 follows.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("EndLevelReward", -1), 1);
    EXPECT_EQ(Logic().TotalStarsCount(), 2);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("TotalStarsCount", -1), 2);
    EXPECT_TRUE(Shown(window.rewardPanel->GetGameObject()));
    EXPECT_FLOAT_EQ(window.rewardPanel->canvasGroup->alpha, 1.0F);
    EXPECT_FLOAT_EQ(window.progressBarPanel->canvasGroup->alpha, 0.0F);
    EXPECT_TRUE(window.getDouble->button->Interactable()) << "pressable once the panel has faded in";
    EXPECT_EQ(RewardText("Reward Coins"), "+" + std::to_string(first.coins));
    EXPECT_TRUE(Shown(Topmost("nextLevel")));

    CloseWindow();
    PlayLevel(4);
    EXPECT_EQ(Logic().StarsForBonus(), 30) << "the later gifts take 30 stars";
}

// The second claim pays the same gift once more and shows the amounts doubled.
TEST_F(WinWindow, TheDoubleClaimPaysTheGiftTwiceAndShowsItDoubled) {
    // The index picks the row of the reward table. The text is twice the row's amount: 100 coins
    // read +200, and one Undo reads +2.
    const struct {
        int index;
        const char* item;
        const char* shown;
    } gifts[] = {{4, "Reward Coins", "+200"}, {1, "Reward Undo", "+2"}};
    int level = 5;
    for (const auto& gift : gifts) {
        SCOPED_TRACE(gift.item);
        // With the first gift marked as not taken the target is 10 again, so 9 stars and the 3
        // from this win open a gift in both passes.
        Progress().SetVariables(VariablesDataType::GetFirstGift, false);
        Engine::PlayerPrefs::SetInt("TotalStarsCount", 9);
        Engine::PlayerPrefs::SetInt("EndLevelReward", gift.index);
        const int coins = Coins();
        const int undo = Progress().GetBoosterCount(Services::DataManagementService::BoosterType::Undo);
        const auto& row = Registry()
                              .Single<Services::DataManagementService::IGlobalDatabaseService>()
                              ->ConfigDatabase()
                              .StarsRewardConfig()
                              .at(static_cast<std::size_t>(gift.index));
        // A new level for each pass, since a replay would add no stars and the total would stay at
        // 9, below the target.
        WinLevelWindow& window = Win(level++, 100.0F);
        StepSeconds(2.6F);
        TapButton("getDouble");
        ASSERT_EQ(Ads().rewarded, 1);
        // The second payment comes when the advert reports its reward; the first came when the box
        // opened.
        Ads().Earn();
        Ads().rewarded = 0;
        EXPECT_EQ(RewardText(gift.item), gift.shown);
        EXPECT_EQ(Coins(), coins + 2 * row.coins);
        // The first booster entry is counted as an Undo, so a gift picked for this test must have
        // no boosters or an Undo in front.
        const int undoGiven = row.boostersRewards.empty() ? 0 : row.boostersRewards.front().value;
        EXPECT_EQ(Progress().GetBoosterCount(Services::DataManagementService::BoosterType::Undo),
                  undo + 2 * undoGiven);
        EXPECT_FALSE(Shown(window.getDouble->GetGameObject())) << "once only";
        // The index moves on by one although the gift was paid twice: 4 becomes 5, and 1 becomes
        // 2.
        EXPECT_EQ(Engine::PlayerPrefs::GetInt("EndLevelReward", -1), gift.index + 1);
        CloseWindow();
    }
}

TEST_F(WinWindow, AGiftWithoutCoinsShowsOnlyItsBoosters) {
    WinLevelWindow& window = Win(1, 100.0F);
    GoogleSheets::GoogleSheetsSettings::StarsRewardParams gift;
    gift.coins = 0;
    gift.boostersRewards.emplace_back(Services::DataManagementService::BoosterType::Shuffle, 2);
    // Hands the gift straight to the factory, without reaching the bonus. The panel is switched on
    // next, because Shown looks at the parents too and would find no row in a hidden panel.
    window.factory->SetData(gift);
    window.rewardPanel->GetGameObject().SetActive(true);
    window.factory->Setup(Services::DailyRewardService::ClaimType::CommonClaim);
    EXPECT_FALSE(Shown(Topmost("Reward Coins")));
    EXPECT_FALSE(Shown(Topmost("Reward Undo")));
    EXPECT_TRUE(Shown(Topmost("Reward Shuffle")));
    EXPECT_EQ(RewardText("Reward Shuffle"), "+2");
}

TEST_F(WinWindow, TheNextLevelButtonGoesOnThroughAnInterstitialOnce) {
    Win(1, 100.0F);
    EXPECT_EQ(Topmost("nextLevel").GetComponentInChildren<Engine::Text>(true)->text,
              Localization::StringExtension::Translate("winWindowNextLevel"));
    StepSeconds(1.7F);
    // Measured before the taps, because the first one may already take the window away and the
    // second must still land on the same spot.
    const Engine::Rect button =
        dynamic_cast<const Engine::RectTransform&>(Topmost("nextLevel").GetTransform()).ScreenRect();
    for (int tap = 0; tap < 2; ++tap) {
        platform->InjectTap({button.x + 0.5F * button.width, button.y + 0.5F * button.height});
        Step(2);
    }
    EXPECT_EQ(Ads().interstitials, 1);
    EXPECT_EQ(Progress().CurrentLevel(), 2);
    Step(40);
    EXPECT_NE(TopmostWindowName(), "WinLevelWindow");
    EXPECT_EQ(Progress().CurrentLevel(), 2) << "the second tap did nothing";
}

TEST_F(WinWindow, TheLastLevelsButtonLeadsToTheLobbyWithoutAnAdvert) {
    // Levels are numbered from 1, so the count is also the number of the last one.
    const int last = static_cast<int>(Progress().LevelMapDates().size());
    Win(last, 100.0F);
    EXPECT_EQ(Topmost("nextLevel").GetComponentInChildren<Engine::Text>(true)->text,
              Localization::StringExtension::Translate("winWindowLastLevel"));
    StepSeconds(1.7F);
    TapButton("nextLevel");
    EXPECT_EQ(Ads().interstitials, 0);
    // The state has changed as soon as the tap is done; the scene is checked after the frames
    // stepped below.
    EXPECT_NE(dynamic_cast<States::LobbyState*>(Machine().ActiveState()), nullptr);
    Step(10);
    EXPECT_EQ(ActiveScene(), "Lobby");
}

// The button's label reads at its full size in every language, the longest name included.
TEST_F(WinWindow, TheNextLevelLabelFitsItsButtonInEveryLanguage) {
    for (const char* language : {"English", "Russian"}) {
        SCOPED_TRACE(language);
        // Chosen before the win, so the window is made with this language already current.
        Localization::LocalizationService::Instance()->ChangeLocalization(language);
        Win(1, 100.0F);
        StepSeconds(1.7F);
        const Engine::Text& label = *Topmost("nextLevel").GetComponentInChildren<Engine::Text>(true);
        EXPECT_EQ(label.text, Localization::StringExtension::Translate("winWindowNextLevel"));
        EXPECT_FLOAT_EQ(label.ResolvedFontSize(), label.fontSize) << "the label is not shrunk to fit";
        CloseWindow();
    }
    Localization::LocalizationService::Instance()->ChangeLocalization("English");
}

} // namespace
