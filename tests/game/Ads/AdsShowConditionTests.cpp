/*
 * Checks when an interstitial is due, from the count of level starts, the player's level and
 * rewarded payouts. The count and the first-shown mark live in PlayerPrefs, the level in the fake
 * database, and the skip after a payout in the condition object. Tests either play through starts
 * and win windows or write the keys directly.
 */
#include "engine/prefs/PlayerPrefs.h"
#include "game/Ads/AdsShowCondition.h"
#include "tests/game/Ads/FakeDatabase.h"
#include "tests/support/HeadlessApp.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

using Ads::AdsShowCondition;
using Engine::PlayerPrefs;

class Pacing : public TestSupport::HeadlessAppTest {
protected:
    // A level start as the level logic reports it, on the given level.
    void StartLevel(int level) {
        // The level is set before the start is counted, because below level 5 the count is held at
        // 4.
        database.progress.SetCurrentLevel(level);
        condition.IncreaseFinishedGameCount();
    }
    // The win window of the level: it marks interstitials as allowed.
    void WinWindow(int level) {
        database.progress.SetCurrentLevel(level);
        condition.FirstInterstitialShown();
    }
    // -1 tells a key that was not stored from a stored 0.
    static int Count() { return PlayerPrefs::GetInt(AdsShowCondition::FinishedGamesKey, -1); }

    TestAds::FakeDatabase database;
    AdsShowCondition condition{
        Services::ServicePtr<Services::DataManagementService::IGlobalDatabaseService>(&database)};
};

TEST_F(Pacing, ANewPlayerSeesNoInterstitialOnLevelsOneToFour) {
    for (int level = 1; level <= 4; ++level) {
        // Three starts on four levels make 12, more than enough to reach 5 if the count were not
        // held.
        for (int restart = 0; restart < 3; ++restart) {
            StartLevel(level);
            EXPECT_FALSE(condition.IsShowInterstitialNow()) << "level " << level;
        }
        WinWindow(level);
    }
    EXPECT_EQ(Count(), 4) << "held at 4 below level 5";
    EXPECT_FALSE(PlayerPrefs::HasKey(AdsShowCondition::FirstShownKey))
        << "no win window below level 5 sets it";
    EXPECT_TRUE(log.Contains("FinishedGames 4"));
}

TEST_F(Pacing, FromTheFifthStartInterstitialsFallOnEveryThirdStart) {
    for (int level = 1; level <= 4; ++level) {
        StartLevel(level);
    }
    std::vector<int> due;
    // The four starts before leave the count at 4, so this loop counts 5 to 16. Due are 5 and each
    // third start after it: 8, 11 and 14.
    for (int start = 0; start < 12; ++start) {
        StartLevel(5 + start);
        if (start == 0) {
            EXPECT_FALSE(condition.IsShowInterstitialNow()) << "the level-5 win window has not opened yet";
            WinWindow(5);
        }
        if (condition.IsShowInterstitialNow()) {
            due.push_back(Count());
        }
    }
    EXPECT_EQ(due, (std::vector<int>{5, 8, 11, 14}));
}

TEST_F(Pacing, ARewardedPayoutSkipsExactlyTheNextDecision) {
    PlayerPrefs::SetInt(AdsShowCondition::FirstShownKey, 0);
    // 8 is a due count, so the first refusal can come from the payout alone.
    PlayerPrefs::SetInt(AdsShowCondition::FinishedGamesKey, 8);
    database.progress.SetCurrentLevel(3); // below level 6 the count stays as it is
    condition.RewardedAdShown();
    EXPECT_FALSE(condition.IsShowInterstitialNow());
    EXPECT_TRUE(condition.IsShowInterstitialNow()) << "only one decision is skipped";
}

TEST_F(Pacing, ARewardedPayoutTakesOneStartOffFromLevelSix) {
    struct Case {
        int level;
        int count;
        int after;
    };
    // From level 6 the count drops by one but ends no lower than 6: 9 gives 8, 7 gives 6, and 5 is
    // even raised to 6. On level 5 it stays at 9.
    for (const Case c : {Case{7, 5, 6}, Case{7, 6, 6}, Case{7, 7, 6}, Case{7, 8, 7}, Case{7, 9, 8},
                         Case{6, 9, 8}, Case{5, 9, 9}}) {
        SCOPED_TRACE(::testing::Message() << "level " << c.level << ", count " << c.count);
        // A new condition for each case: no decision is asked for here, so a shared one would
        // still hold the first payout and take nothing off later.
        AdsShowCondition fresh{
            Services::ServicePtr<Services::DataManagementService::IGlobalDatabaseService>(&database)};
        database.progress.SetCurrentLevel(c.level);
        PlayerPrefs::SetInt(AdsShowCondition::FinishedGamesKey, c.count);
        fresh.RewardedAdShown();
        EXPECT_EQ(Count(), c.after);
        fresh.RewardedAdShown();
        EXPECT_EQ(Count(), c.after) << "a second payout before the next decision takes nothing more";
    }
}

} // namespace
