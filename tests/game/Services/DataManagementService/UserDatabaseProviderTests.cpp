/*
 * Exercises a player's stored progress through its public calls, checking both the values left
 * behind and the notifications raised, in order. A fixture resets the static per-level facts,
 * sizes the lists to ten levels and seven daily rewards, and listens to the provider from the
 * moment it exists. Spending a booster through the provider also feeds the static usage counters,
 * so the two kinds of state are tested together. The last test works on those static facts alone
 * and does its own reset.
 */
#include "game/Services/DataManagementService/GameplayData.h"
#include "game/Services/DataManagementService/UserDatabaseProvider.h"
#include "tests/support/HeadlessApp.h"

#include <gmock/gmock.h>
#include <string>
#include <vector>

namespace {

using namespace Services::DataManagementService;
using testing::ElementsAre;

// Records which notifications a provider raised, in order.
struct Notifications {
    // The callbacks capture this, so the object has to stay where it was built; a copy's
    // subscriptions would go on writing to the original's list.
    explicit Notifications(UserDatabaseProvider& p)
        : value(p.OnValueChanged().Subscribe([this] { seen.push_back("value"); })),
          level(p.OnCurrentLevelChanged().Subscribe([this] { seen.push_back("level"); })),
          completed(p.OnLevelCompleted().Subscribe([this] { seen.push_back("completed"); })),
          piggy(p.OnPiggyBankChanged().Subscribe([this] { seen.push_back("piggy"); })) {}
    // Declared before the subscriptions so that the list exists before a callback can fire and is
    // destroyed after they are gone.
    std::vector<std::string> seen;
    Engine::Subscription value, level, completed, piggy;
};

class Progress : public testing::Test {
protected:
    // The usage and continue facts are static and would otherwise leak from one test into the
    // next. The members are built before this body runs, so notes is already listening while the
    // lists are sized; the exact sequences expected later therefore also show that sizing raises
    // none of the four notifications.
    Progress() {
        GameplayData::Reset();
        progress.SetNewLevels(10);
        progress.SetDailyRewards(7);
    }
    // Has to precede notes, whose initialiser subscribes to it.
    UserDatabaseProvider progress;
    Notifications notes{progress};
    TestSupport::LogCapture log;
};

TEST_F(Progress, ANewPlayerStartsWithTheDefaults) {
    EXPECT_EQ(progress.CurrentLevel(), 1);
    EXPECT_EQ(progress.GetPropertyCount(PropertyType::Coins), 100);
    EXPECT_EQ(progress.PiggyBank(), 0);
    for (const BoosterType booster : {BoosterType::Undo, BoosterType::Hint, BoosterType::Shuffle}) {
        EXPECT_EQ(progress.GetBoosterCount(booster), 3);
    }
    EXPECT_TRUE(progress.GetVariables(VariablesDataType::Sound));
    EXPECT_TRUE(progress.GetVariables(VariablesDataType::Music));
    EXPECT_TRUE(progress.GetVariables(VariablesDataType::Vibration));
    EXPECT_FALSE(progress.GetVariables(VariablesDataType::Rated));
    EXPECT_FALSE(progress.GetVariables(VariablesDataType::GetFirstGift));
    ASSERT_EQ(progress.AchievementsDates().size(), 9U);
    for (const AchievementsData& a : progress.AchievementsDates()) {
        EXPECT_EQ(a.goalValue, 0);
        EXPECT_EQ(a.status, AchievementsStatus::NotStart);
    }
    // The stored order of the boosters is hint, undo, shuffle.
    const auto& boosters = progress.Database().GetContainer<BoosterDataContainer>()->Data;
    EXPECT_EQ(boosters[0].type, BoosterType::Hint);
    EXPECT_EQ(boosters[1].type, BoosterType::Undo);
}

TEST_F(Progress, CoinsAreSpentAllOrNothingAndTheCallerHearsFirst) {
    int succeeded = 0;
    int failed = 0;
    // The price equals the starting balance of 100, the boundary at which a spend still succeeds
    // and leaves 0. The success callback shares the list with the notifications, which is how
    // their relative order becomes visible.
    progress.DecreaseCoins(
        100,
        [&] {
            notes.seen.push_back("success");
            ++succeeded;
        },
        [&] { ++failed; });
    EXPECT_EQ(progress.GetPropertyCount(PropertyType::Coins), 0);
    EXPECT_THAT(notes.seen, ElementsAre("success", "value"));

    progress.IncreaseCoins(99);
    // Drops whatever the increase recorded, so the empty list below speaks only of the refused
    // spend. With 99 coins against a price of 100 the balance is untouched and the failure
    // callback runs instead.
    notes.seen.clear();
    progress.DecreaseCoins(
        100, [&] { ++succeeded; }, [&] { ++failed; });
    EXPECT_EQ(progress.GetPropertyCount(PropertyType::Coins), 99);
    EXPECT_EQ(succeeded, 1);
    EXPECT_EQ(failed, 1);
    EXPECT_TRUE(notes.seen.empty());
}

TEST_F(Progress, BoostersAreSpentOnlyFromStockAndCountedForTheLevel) {
    int calls = 0;
    progress.DecreaseBooster(BoosterType::Hint, 3, [&] { ++calls; });
    // The first spend took all three hints, so this one neither calls back, notifies nor counts as
    // a use.
    progress.DecreaseBooster(BoosterType::Hint, 1, [&] { ++calls; }); // nothing left: nothing at all
    progress.DecreaseBooster(BoosterType::Shuffle, 1, nullptr);
    progress.DecreaseBooster(BoosterType::Shuffle, 1, nullptr);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(progress.GetBoosterCount(BoosterType::Hint), 0);
    EXPECT_EQ(progress.GetBoosterCount(BoosterType::Shuffle), 1);
    // The text reads undo, hint, shuffle. It counts successful spends, not units: three hints
    // taken in one call give 1, and two single shuffles give 2.
    EXPECT_EQ(GameplayData::GetBoosterUsageOnLevel(), "0_1_2");
    // One notification for each of the three spends that went through, including the two without a
    // callback.
    EXPECT_THAT(notes.seen, ElementsAre("value", "value", "value"));
    progress.IncreaseBooster(BoosterType::Hint, 2);
    EXPECT_EQ(progress.GetBoosterCount(BoosterType::Hint), 2);
}

TEST_F(Progress, LevelAndPiggyBankAreClampedAndNotifyAsTheyShould) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas below capture nothing and get the
        // provider as an argument.
        void (*change)(UserDatabaseProvider&);
        int level;
        int piggy;
        std::vector<std::string> notes;
    };
    // The level setter compares the requested value with the stored one before clamping: 0 differs
    // from 1, so it notifies although 1 is stored again, while asking for 1 is silent. With ten
    // levels 50 becomes 10, but IncreaseLevel simply adds, 1 + 20 = 21, and says nothing. The
    // piggy bank is held between 0 and 1500 and notifies even when -5 leaves it at 0.
    const std::vector<Case> cases = {
        {"piggy bank above capacity",
         [](UserDatabaseProvider& p) { p.SetPiggyBank(2000); },
         1,
         1500,
         {"piggy"}},
        {"piggy bank below zero", [](UserDatabaseProvider& p) { p.SetPiggyBank(-5); }, 1, 0, {"piggy"}},
        {"same level", [](UserDatabaseProvider& p) { p.SetCurrentLevel(1); }, 1, 0, {}},
        {"level 0 clamps back to 1 but differed",
         [](UserDatabaseProvider& p) { p.SetCurrentLevel(0); },
         1,
         0,
         {"level"}},
        {"beyond the map", [](UserDatabaseProvider& p) { p.SetCurrentLevel(50); }, 10, 0, {"level"}},
        {"raised without clamp", [](UserDatabaseProvider& p) { p.IncreaseLevel(20); }, 21, 0, {}},
    };
    for (const Case& c : cases) {
        // Each case starts from level 1 and an empty piggy bank on its own provider; the fixture's
        // notes listen to another one, hence the separate listener.
        UserDatabaseProvider fresh;
        fresh.SetNewLevels(10);
        Notifications heard(fresh);
        c.change(fresh);
        EXPECT_EQ(fresh.CurrentLevel(), c.level) << c.what;
        EXPECT_EQ(fresh.PiggyBank(), c.piggy) << c.what;
        EXPECT_EQ(heard.seen, c.notes) << c.what;
    }
}

TEST_F(Progress, CompletingLevelsNotifiesOnceAndFindsTheNextUncompleted) {
    progress.CompleteLevel(5, 2);
    // Level 5 already has stars, so this overwrites 2 with 1 but raises no second notification.
    progress.CompleteLevel(5, 1);
    EXPECT_THAT(notes.seen, ElementsAre("completed"));
    EXPECT_EQ(progress.LevelMapDates()[4].starsCount, 1) << "a lower count is stored too";

    for (int level = 1; level <= 3; ++level) {
        progress.CompleteLevel(level, 3);
    }
    // Levels 1, 2, 3 and 5 are done by now. The answer is the first gap, 4, not the level after
    // the highest completed one.
    EXPECT_EQ(progress.LastUncompletedLevel(), 4);
    for (int level = 1; level <= 10; ++level) {
        progress.CompleteLevel(level, 3);
    }
    // With no gap left the result stays on the last level, 10, instead of pointing past the map.
    EXPECT_EQ(progress.LastUncompletedLevel(), 10);

    // A level without a record is reported and changes nothing.
    notes.seen.clear();
    progress.CompleteLevel(11, 3);
    EXPECT_TRUE(notes.seen.empty());
    EXPECT_TRUE(log.Contains("level 11"));
}

TEST_F(Progress, SizingOnlyGrowsTheListsAndSetsFirstGoalsOnce) {
    progress.SetNewLevels(100);
    progress.SetNewLevels(120);
    ASSERT_EQ(progress.LevelMapDates().size(), 120U);
    // Index 100 is the first record added by the second growth; its ID of 101 shows that numbering
    // continues across calls.
    EXPECT_EQ(progress.LevelMapDates()[100].levelID, 101);
    EXPECT_EQ(progress.LevelMapDates()[119].levelID, 120);
    progress.SetNewLevels(80);
    EXPECT_EQ(progress.LevelMapDates().size(), 120U);

    progress.SetAchievement(AchievementsType::PassLevels, 10);
    // The goal is already 10, so this later value is ignored.
    progress.SetAchievement(AchievementsType::PassLevels, 99);
    EXPECT_EQ(progress.AchievementsDates()[1].goalValue, 10);

    EXPECT_EQ(progress.DailyRewardDates().size(), 7U);
    EXPECT_EQ(progress.GetDailyClaimCount(2), "2_0");
    // Day 8 lies past the seven rewards set up by the fixture and gives an empty text, whereas day
    // 2 gives its number and a count of 0.
    EXPECT_EQ(progress.GetDailyClaimCount(8), "");
}

TEST(GameplayFacts, CountBoostersAndContinuesForTheLevel) {
    GameplayData::Reset();
    GameplayData::SetBoosterUsage(BoosterType::Undo);
    GameplayData::SetBoosterUsage(BoosterType::Shuffle);
    GameplayData::SetBoosterUsage(BoosterType::Shuffle);
    EXPECT_EQ(GameplayData::GetBoosterUsageOnLevel(), "1_0_2");
    EXPECT_THROW(GameplayData::SetBoosterUsage(static_cast<BoosterType>(7)), std::out_of_range);
    GameplayData::SetGameplayContinue(static_cast<UIManagement::GameWindows::FirstFailWindowType>(1));
    EXPECT_EQ(GameplayData::GetContinueType(), ContinueType::place);
    EXPECT_THROW(
        GameplayData::SetGameplayContinue(static_cast<UIManagement::GameWindows::FirstFailWindowType>(2)),
        std::out_of_range);
    GameplayData::SetStars(3);
    // Clears the usage counts and the continue type but not the stars, so code that needs a clean
    // start has to set the stars itself.
    GameplayData::Reset();
    EXPECT_EQ(GameplayData::GetBoosterUsageOnLevel(), "0_0_0");
    EXPECT_EQ(GameplayData::GetContinueType(), ContinueType::none);
    EXPECT_EQ(GameplayData::Stars(), 3) << "the stars stay";
}

} // namespace
