/*
 * Claims gifts from the configured reward table and checks what reaches the player's coins and
 * boosters, which index is stored and what is reported to analytics. The ladder's position lives
 * in the preferences under one key, so tests can move it by writing that key. A plain claim pays
 * the gift at the index and advances it; a rewarded claim repeats the gift of the last plain one
 * and leaves the index alone. Expected amounts come from the table itself, not from fixed numbers.
 */
#include "engine/prefs/PlayerPrefs.h"
#include "game/Services/DataManagementService/IConfigDatabaseProvider.h"
#include "game/Services/EndLevelRewardService/EndLevelRewardService.h"
#include "tests/game/support/LevelTest.h"

#include <gmock/gmock.h>

namespace {

using Services::DataManagementService::BoosterType;
using Services::DataManagementService::IGlobalDatabaseService;
using Services::DataManagementService::PropertyType;
using Services::EndLevelRewardService::EndLevelRewardService;
using Services::FirebaseService::Helpers::ClaimType;

// The gift ladder over the game's own tables and progress, reporting to a mock of the analytics.
class GiftLadder : public TestSupport::LevelTest {
protected:
    // The level is started first because the registry is asked for the database service straight
    // afterwards. The ladder under test is a separate instance, built here so that it reports to
    // the mock.
    void SetUp() override {
        StartFirstLevel();
        _ladder = std::make_unique<EndLevelRewardService>(
            Registry().Single<IGlobalDatabaseService>(),
            Services::ServicePtr<Services::FirebaseService::IAnalyticService>(&analytics));
    }

    [[nodiscard]] static const std::vector<GoogleSheets::GoogleSheetsSettings::StarsRewardParams>& Gifts() {
        return Registry().Single<IGlobalDatabaseService>()->ConfigDatabase().StarsRewardConfig();
    }
    [[nodiscard]] static int Coins() { return Progress().GetPropertyCount(PropertyType::Coins); }
    [[nodiscard]] static int Boosters(BoosterType type) { return Progress().GetBoosterCount(type); }
    // The fallback of -1 tells a missing key from a stored index of 0.
    [[nodiscard]] static int StoredIndex() { return Engine::PlayerPrefs::GetInt("EndLevelReward", -1); }

    EndLevelRewardService& Ladder() const { return *_ladder; }

    // Declared before the ladder, which holds its address, so it is destroyed after it.
    testing::NiceMock<TestSupport::MockAnalyticService> analytics;

private:
    std::unique_ptr<EndLevelRewardService> _ladder;
};

TEST_F(GiftLadder, PlainClaimsPayTheGiftsInTableOrderAndWrapAfterTheLast) {
    const auto& gifts = Gifts();
    ASSERT_GE(gifts.size(), 3U);
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey("EndLevelReward")) << "a first launch";
    EXPECT_CALL(analytics, LogGift(ClaimType::normal)).Times(static_cast<int>(gifts.size()) + 1);
    // The bound is inclusive to make one claim more than there are gifts. With 3 gifts the claims
    // run 0 to 3, and the last wraps to 3 % 3 = 0, the first gift again.
    for (std::size_t claim = 0; claim <= gifts.size(); ++claim) {
        const auto& gift = gifts[claim % gifts.size()];
        SCOPED_TRACE(claim);
        EXPECT_EQ(Ladder().GetRewardParams().id, gift.id);
        const int coins = Coins();
        const int undo = Boosters(BoosterType::Undo);
        const int hint = Boosters(BoosterType::Hint);
        const int shuffle = Boosters(BoosterType::Shuffle);
        Ladder().ClaimReward(EndLevelRewardService::CommonClaim);
        EXPECT_EQ(Coins(), coins + gift.coins);
        // Sums the boosters by type, since one gift may list a type more than once. The enum value
        // is the index: 0 undo, 1 hint, 2 shuffle.
        int given[3] = {0, 0, 0};
        for (const auto& booster : gift.boostersRewards) {
            given[static_cast<int>(booster.type)] += booster.value;
        }
        EXPECT_EQ(Boosters(BoosterType::Undo), undo + given[0]);
        EXPECT_EQ(Boosters(BoosterType::Hint), hint + given[1]);
        EXPECT_EQ(Boosters(BoosterType::Shuffle), shuffle + given[2]);
        EXPECT_EQ(StoredIndex(), static_cast<int>((claim + 1) % gifts.size()));
    }
}

TEST_F(GiftLadder, ARewardedClaimPaysTheLastPlainGiftOnceMoreWithoutMovingOn) {
    const int coins = Coins();
    EXPECT_CALL(analytics, LogGift(ClaimType::rewarded)).Times(2);
    EXPECT_CALL(analytics, LogGift(ClaimType::normal)).Times(1);
    // Pays nothing, yet still counts as one of the two rewarded reports expected above.
    Ladder().ClaimReward(EndLevelRewardService::RewardedClaim);
    EXPECT_EQ(Coins(), coins) << "nothing was claimed before, so nothing is repeated";

    // Written after the ladder was built, so the claim has to read the stored index when it is
    // made. The plain claim pays gift 4 and stores 5; the rewarded one pays gift 4 again and keeps
    // 5.
    Engine::PlayerPrefs::SetInt("EndLevelReward", 4);
    const auto& gift = Gifts().at(4);
    Ladder().ClaimReward(EndLevelRewardService::CommonClaim);
    Ladder().ClaimReward(EndLevelRewardService::RewardedClaim);
    EXPECT_EQ(Coins(), coins + 2 * gift.coins);
    EXPECT_EQ(StoredIndex(), 5);
}

// A table shortened since the index was stored would leave it past the end.
TEST_F(GiftLadder, AnIndexPastTheEndOfTheTableStartsTheLadderAgain) {
    Engine::PlayerPrefs::SetInt("EndLevelReward", static_cast<int>(Gifts().size()) + 20);
    // Merely asking for the current gift repairs the index: it returns the first gift and stores
    // 0, without a claim.
    EXPECT_EQ(Ladder().GetRewardParams().id, Gifts().front().id);
    EXPECT_EQ(StoredIndex(), 0);
}

} // namespace
