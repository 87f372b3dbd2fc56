/*
 * Checks the achievements window and the opener's mark against the achievement records in the
 * progress: what a row shows, what a claim pays, how a finished row moves to the end, and when the
 * mark appears. A test changes the records directly or through the service, opens the window, taps
 * claim buttons and steps time for the animations. A row keeps its index in achievementEntities,
 * which follows the achievement type, while its sibling index is its place on screen, so the two
 * must not be mixed up.
 */
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Content/Lobby/LobbyWidgets.h"
#include "game/Localization/StringExtension.h"
#include "game/Services/AchievementsService/IAchievementsService.h"
#include "game/UILogic/Achievements/AchievementButton.h"
#include "game/UILogic/Achievements/AchievementEntity.h"
#include "game/UILogic/Achievements/AchievementOpenerButton.h"
#include "game/UIManagement/GameWindows/AchievementWindow.h"
#include "tests/game/UIManagement/GameWindows/LevelWindowsFixture.h"

#include <gmock/gmock.h>

namespace {

using Services::DataManagementService::AchievementsData;
using Services::DataManagementService::AchievementsStatus;
using Services::DataManagementService::AchievementsType;
using Services::DataManagementService::PropertyType;
using UILogic::AchievementEntity;
using UIManagement::GameWindows::AchievementWindow;

// The collector's ladder in the shipped tables: goals 300, 1500, 6000, 15000 paying 20, 50, 150, 400.
constexpr int FirstGoal = 300;
constexpr int SecondGoal = 1500;
constexpr int LastGoal = 15000;

class AchievementRows : public TestLevelWindows::LevelWindows {
protected:
    // The first level's new-items window has counted towards the discoveries: every achievement starts
    // from nothing here.
    void SetUp() override {
        // The base set-up has to come first, because what it does to the counters is undone by the
        // loop after it.
        LevelWindows::SetUp();
        // Only the counter and the status are reset. The goal's index and value stay as the
        // progress has them, and tests that need a later goal set both.
        for (AchievementsData& record : Progress().AchievementsDates()) {
            record.value = 0;
            record.status = AchievementsStatus::NotStart;
        }
    }
    [[nodiscard]] static std::string Text(std::string_view key) {
        return Localization::StringExtension::Translate(key);
    }
    // The numeric value of the type is the index of its record. The result is a reference, so
    // writing through it changes the progress.
    [[nodiscard]] static AchievementsData& Record(AchievementsType type) {
        return Progress().AchievementsDates().at(static_cast<std::size_t>(type));
    }
    [[nodiscard]] static Services::AchievementsService::IAchievementsService& Service() {
        return *Registry().Single<Services::AchievementsService::IAchievementsService>();
    }
    [[nodiscard]] static int Coins() { return Progress().GetPropertyCount(PropertyType::Coins); }

    // Opens the window and waits until its opening has ended and its bars have filled.
    AchievementWindow& Open() {
        Windows().OpenInCurrentLayer<AchievementWindow>();
        StepSeconds(1.2F);
        // The cast throws when the topmost window is of another type, so a failed opening ends the
        // test here.
        return dynamic_cast<AchievementWindow&>(Windows().TopmostWindow().Value());
    }
    // The row of the record of that type: rows are bound in the order of the records.
    [[nodiscard]] static AchievementEntity& Row(AchievementWindow& window, AchievementsType type) {
        return window.achievementEntities.at(static_cast<std::size_t>(type)).Value();
    }
    // Aims at the middle of the part's rectangle, so the tap lands on the part wherever its pivot
    // is: x 100 with width 40 gives 120. The two frames let the click be handled before the test
    // looks at the result.
    void Tap(const Engine::Component& part) {
        const Engine::Rect area =
            dynamic_cast<const Engine::RectTransform&>(part.GetTransform()).ScreenRect();
        platform->InjectTap({area.x + 0.5F * area.width, area.y + 0.5F * area.height});
        Step(2);
    }
    // The place on screen, 0 being the first row. It changes when rows are sorted, unlike the
    // index used by Row.
    [[nodiscard]] static std::size_t Place(const AchievementEntity& row) {
        return row.GetTransform().GetSiblingIndex();
    }
};

TEST_F(AchievementRows, EachRowShowsItsProgressStatusCaptionAndPriceAgainstItsGoal) {
    struct Case {
        int value;
        const char* progress;
        AchievementsStatus status;
        bool claimable;
        const char* captionKey;
    };
    // The value 302 lies past the goal of 300: the text and the bar stop at the goal, and the
    // status turns claimable.
    const Case cases[] = {
        {0, "0/300", AchievementsStatus::NotStart, false, "achieveButtonProgress"},
        {120, "120/300", AchievementsStatus::Progress, false, "achieveButtonProgress"},
        {302, "300/300", AchievementsStatus::ReadyToClaim, true, "achieveButtonGet"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // Only the counter is written. The row has to work out its status from it when the window
        // opens.
        Record(AchievementsType::CollectItems).value = c.value;
        AchievementWindow& window = Open();
        AchievementEntity& row = Row(window, AchievementsType::CollectItems);
        EXPECT_EQ(row.textProgress->text, c.progress);
        EXPECT_EQ(row.Status(), c.status);
        EXPECT_EQ(row.getButton->button->Interactable(), c.claimable);
        // A row that cannot be claimed yet keeps its button in view and only loses the
        // interaction. The button is hidden once the last goal is claimed.
        EXPECT_TRUE(row.getButton->GetGameObject().ActiveInHierarchy());
        EXPECT_EQ(row.getButtonText->text, Text(c.captionKey));
        EXPECT_EQ(row.getButton->priceText->text, UILogic::AchievementButton::PriceText(20));
        // The text is spelled out once, because the comparison with PriceText alone would pass
        // whatever format that function gives.
        EXPECT_EQ(row.getButton->priceText->text,
                  "<sprite=\"balance-coin-icon\" name=\"balance-coin-icon\">20");
        // 120 of 300 fills 0.4 of the bar, and the minimum keeps the expected fill for 302 at 1.
        EXPECT_FLOAT_EQ(row.progressBar->fillAmount,
                        static_cast<float>(std::min(c.value, FirstGoal)) / FirstGoal);
        EXPECT_EQ(row.text->text, Text("achievementTitle_1"));
        // Closed and given time to go, so that the next case opens a window bound to the new
        // value.
        Windows().CloseTopmostWindow({});
        Step(30);
    }
}

TEST_F(AchievementRows, AClaimPaysTheGoalsCoinsAndMovesOnAndAJumpPastTwoGoalsStaysClaimable) {
    Service().IncreaseAchievementProgress(AchievementsType::CollectItems, 12);
    // 12 and then 1576 make 1588, which passes the goals 300 and 1500 but not 6000, so two claims
    // are waiting.
    Service().IncreaseAchievementProgress(AchievementsType::CollectItems, SecondGoal + 88 - 12);
    AchievementWindow& window = Open();
    AchievementEntity& row = Row(window, AchievementsType::CollectItems);
    EXPECT_EQ(Place(row), 0U) << "the claimable row comes first";

    const int coins = Coins();
    Tap(*row.getButton);
    EXPECT_EQ(Coins(), coins + 20);
    // The first claim moves the goal from 300 to 1500, and 1588 is past that as well, so the row
    // shows the capped 1500/1500 and can be claimed at once.
    EXPECT_EQ(row.Status(), AchievementsStatus::ReadyToClaim) << "the counter is past the next goal too";
    EXPECT_EQ(row.textProgress->text, "1500/1500");
    EXPECT_EQ(row.getButton->priceText->text, UILogic::AchievementButton::PriceText(50));
    EXPECT_TRUE(row.getButton->button->Interactable());

    StepSeconds(0.5F);
    Tap(*row.getButton);
    // Both claims together pay 20 and 50.
    EXPECT_EQ(Coins(), coins + 70);
    EXPECT_EQ(row.Status(), AchievementsStatus::Progress);
    EXPECT_EQ(row.textProgress->text, "1588/6000");
    EXPECT_EQ(row.getButtonText->text, Text("achieveButtonProgress"));
    EXPECT_FALSE(row.getButton->button->Interactable());
    // The index counts from 0, so 2 is the third goal, 6000.
    EXPECT_EQ(Record(AchievementsType::CollectItems).goalIndex, 2);
    // The service answers for all achievements. The others were reset in SetUp, so nothing else
    // can be ready.
    EXPECT_FALSE(Service().IsReadyToClaim());
    // The text follows a claim at once, but the bar fills over time, so it is checked only after a
    // wait.
    StepSeconds(1.0F);
    EXPECT_FLOAT_EQ(row.progressBar->fillAmount, 1588.0F / 6000.0F);
}

TEST_F(AchievementRows, ClaimingTheLastGoalCompletesTheRowWhichShrinksMovesToTheEndAndGrowsBack) {
    AchievementsData& record = Record(AchievementsType::CollectItems);
    // Puts the record on the last of the four goals. Index and value are separate fields and have
    // to be set to match.
    record.goalIndex = 3;
    record.goalValue = LastGoal;
    Service().IncreaseAchievementProgress(AchievementsType::CollectItems, LastGoal);
    AchievementsData& before = Record(AchievementsType::UseShuffle);
    // A second row, finished before the window opens, shows how the newly finished one is placed
    // against a row already at the end.
    before.status = AchievementsStatus::Finished;
    AchievementWindow& window = Open();
    AchievementEntity& row = Row(window, AchievementsType::CollectItems);
    const AchievementEntity& finishedBefore = Row(window, AchievementsType::UseShuffle);
    const std::size_t last = window.achievementEntities.size() - 1;
    ASSERT_EQ(Place(row), 0U);
    ASSERT_EQ(Place(finishedBefore), last);
    const int coins = Coins();

    Tap(*row.getButton);
    EXPECT_EQ(Coins(), coins + 400);
    EXPECT_EQ(row.Status(), AchievementsStatus::Finished);
    EXPECT_FALSE(row.getButton->GetGameObject().ActiveInHierarchy());
    EXPECT_EQ(row.animator->CurrentState(), AchievementEntity::CompletedAnimation);
    EXPECT_EQ(row.textProgress->text, "15000/15000");

    // Counted from the tap, the row is checked at about 0.9 seconds (nothing has moved), 1.3
    // (shrinking), 1.6 (moved while small) and 2.2 (full size again). A change to the length of
    // these animations has to be followed here.
    StepSeconds(0.9F);
    EXPECT_EQ(Place(row), 0U) << "it stays in place for a second";
    EXPECT_EQ(Place(finishedBefore), last) << "while the row finished before stays at the end";
    EXPECT_FLOAT_EQ(row.GetTransform().LocalScale().x, 1.0F);
    StepSeconds(0.4F);
    EXPECT_LT(row.GetTransform().LocalScale().x, 0.5F) << "then shrinks";
    StepSeconds(0.3F);
    EXPECT_EQ(Place(row), last) << "jumps to the end";
    // The row finished earlier gives up the last place and moves one forward.
    EXPECT_EQ(Place(finishedBefore), last - 1);
    StepSeconds(0.6F);
    EXPECT_FLOAT_EQ(row.GetTransform().LocalScale().x, 1.0F) << "and grows back";

    // A finished row keeps counting but is never claimable again; reopened it shows completed at once.
    Service().IncreaseAchievementProgress(AchievementsType::CollectItems, 3);
    EXPECT_EQ(record.status, AchievementsStatus::Finished);
    Windows().CloseTopmostWindow({});
    Step(30);
    AchievementWindow& again = Open();
    AchievementEntity& reopened = Row(again, AchievementsType::CollectItems);
    // Opening the window sorts afresh. The row that had jumped to the very end now stands before
    // the other finished one, so the live move is not remembered.
    EXPECT_EQ(Place(reopened), last - 1) << "the rows finished before keep their order";
    EXPECT_FALSE(reopened.getButton->GetGameObject().ActiveInHierarchy());
    EXPECT_FLOAT_EQ(reopened.GetTransform().Find("Done")->LocalScale().x, 1.0F)
        << "the check of a completed row shows";
}

// The window may go while a finished row waits to shrink: the sort ends with it and touches nothing gone.
TEST_F(AchievementRows, ClosingTheWindowWhileAFinishedRowWaitsEndsItsSortSafely) {
    AchievementsData& record = Record(AchievementsType::PassLevels);
    record.goalIndex = 4;
    record.goalValue = 108;
    Service().IncreaseAchievementProgress(AchievementsType::PassLevels, 108);
    AchievementWindow& window = Open();
    Tap(*Row(window, AchievementsType::PassLevels).getButton);
    ASSERT_EQ(record.status, AchievementsStatus::Finished);
    // 0.3 seconds fall within the second that a finished row waits, so its sort is still pending
    // when the window closes. The three seconds after that cover the time at which the row would
    // have moved.
    StepSeconds(0.3F);
    Windows().CloseTopmostWindow({});
    StepSeconds(3.0F);
    EXPECT_FALSE(Windows().TopmostWindow());
    AchievementWindow& again = Open();
    // The status was saved with the claim, so the new window puts the row at the end although the
    // old one never got to move it.
    EXPECT_EQ(Place(Row(again, AchievementsType::PassLevels)), again.achievementEntities.size() - 1);
}

TEST_F(AchievementRows, TheOpenersMarkGrowsWhileSomethingIsClaimableAndShrinksAfterTheLastClaim) {
    // The opener is built on a bare object with a RectTransform, so the mark can be tested without
    // the lobby around it.
    Engine::GameObject& holder = Engine::GameObject::Create("Opener holder");
    auto& rect = holder.AddComponent<Engine::RectTransform>();
    Content::Lobby::BuildAchievementOpener(rect);
    Step(2);
    auto* opener = holder.GetComponentInChildren<UILogic::AchievementOpenerButton>(true);
    ASSERT_NE(opener, nullptr);
    EXPECT_EQ(opener->GetGameObject().Name(), "achievementsBtn");
    // Hidden means both scaled to zero and inactive. The checks after the last claim expect the
    // same two things.
    EXPECT_FLOAT_EQ(opener->mark->LocalScale().x, 0.0F);
    EXPECT_FALSE(opener->mark->GetGameObject().ActiveSelf());

    Service().IncreaseAchievementProgress(AchievementsType::CollectItems, FirstGoal);
    StepSeconds(0.6F);
    EXPECT_FLOAT_EQ(opener->mark->LocalScale().x, 1.0F) << "with no window open";
    EXPECT_TRUE(opener->mark->GetGameObject().ActiveSelf());

    // The test puts the holder under no canvas, so the click is raised on the event itself instead
    // of by a tap.
    opener->button->button->onClick.Raise();
    StepSeconds(1.2F);
    auto& window = dynamic_cast<AchievementWindow&>(Windows().TopmostWindow().Value());
    // 300 meets the first goal only. After this claim the next goal is 1500, nothing is left to
    // claim, and the mark has to go.
    Tap(*Row(window, AchievementsType::CollectItems).getButton);
    StepSeconds(0.6F);
    EXPECT_FLOAT_EQ(opener->mark->LocalScale().x, 0.0F);
    EXPECT_FALSE(opener->mark->GetGameObject().ActiveSelf());
}

} // namespace
