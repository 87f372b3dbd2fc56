#include "game/Bot/Bot.h"
#include "game/Factory/MenuFactory.h"
#include "game/Services/AchievementsService/IAchievementsService.h"
#include "game/Services/PiggyBank/IPiggyBankService.h"
#include "game/UIManagement/GameWindows/AchievementWindow.h"
#include "game/UIManagement/GameWindows/PiggyBankWindow.h"
#include "tests/game/support/LevelTest.h"

#include <cstdio>

namespace {

// The bot in the running game, tapping through the headless platform as a player would.
class BotPlays : public TestSupport::LevelTest {
protected:
    void RunBot(int frames) {
        report = std::tmpfile();
        if (getenv("BOT_SHOW"))
            report = stdout;
        bot = std::make_unique<Bot::Bot>(
            *app, Bot::BotScreen([this](Engine::Vector2 point) { platform->InjectTap(point); }), 1, report,
            [] {});
        for (int frame = 0; frame < frames && !bot->Finished(); ++frame) {
            Step();
        }
    }
    void TearDown() override {
        bot.reset();
        if (report && report != stdout) {
            std::fclose(report);
        }
        LevelTest::TearDown();
    }

    std::FILE* report = nullptr;
    std::unique_ptr<Bot::Bot> bot;
};

// The first level, one with eight kinds and one with twenty: every tap takes the item aimed at, the field
// empties and the win window's answer leads on to the next level.
TEST_F(BotPlays, ClearsLevelsThroughTapsOnTheItems) {
    StartFirstLevel();
    for (const int level : {1, 24, 76}) {
        SCOPED_TRACE(level);
        if (level != 1) {
            PlayLevel(level);
        }
        const int items = static_cast<int>(Items().AllModels().size());
        RunBot(60 * 120);
        ASSERT_TRUE(bot->Finished());
        ASSERT_FALSE(bot->Failure()) << *bot->Failure();
        ASSERT_EQ(bot->Levels().size(), 1U);
        const Bot::BotLevelRecord& record = bot->Levels().front();
        EXPECT_EQ(record.level, level);
        EXPECT_EQ(record.result, "won");
        EXPECT_EQ(record.taps, items) << "each tap takes one item, none is wasted";
        EXPECT_EQ(record.stars, 3);
        // Its win window answered: the level's stars are stored and the next level is being played.
        EXPECT_EQ(Progress().LevelMapDates().at(static_cast<std::size_t>(level - 1)).starsCount, 3);
        EXPECT_EQ(Progress().CurrentLevel(), level + 1);
        // A first win from the third level on opens the daily reward window before the win window: the bot
        // claims its step and closes it.
        const auto& days = dynamic_cast<Services::DataManagementService::IDailyRewardProvider&>(Progress())
                               .DailyRewardDates();
        EXPECT_EQ(days.front().RewardEnumState ==
                      Services::DataManagementService::DailyRewardEnumState::Claimed,
                  level >= 3);
    }
}

// From the second launch on the game opens in the lobby: the bot goes from there to the first unfinished
// level, through the map once when this build has one, and plays it.
TEST_F(BotPlays, FromTheSecondLaunchOnItPlaysFromTheLobby) {
    StartFirstLevel();
    Relaunch();
    for (int frame = 0; frame < 240 && ActiveScene() != "Lobby"; ++frame) {
        Step();
    }
    ASSERT_EQ(ActiveScene(), "Lobby");
    log.Clear();
    RunBot(60 * 150);
    ASSERT_TRUE(bot->Finished());
    ASSERT_FALSE(bot->Failure()) << *bot->Failure();
    ASSERT_EQ(bot->Levels().size(), 1U);
    EXPECT_EQ(bot->Levels().front().level, 1);
    EXPECT_EQ(bot->Levels().front().result, "won");
    EXPECT_TRUE(log.Contains("HERE start Load Game")) << "the level was started from the lobby";
    const bool hasMap = app->GetResources().FindTemplate(Factory::MenuFactory::LevelMapPath) != nullptr;
    EXPECT_EQ(log.Contains("Scene name LevelMap"), hasMap) << "the map is opened once when there is one";
}

// The reward windows: the bot breaks a full piggy bank, claims every claimable achievement (one of them
// twice, its counter being past two goals) and closes each window.
TEST_F(BotPlays, BreaksAFullBankClaimsTheAchievementsAndClosesTheirWindows) {
    using Services::DataManagementService::AchievementsType;
    using Services::DataManagementService::PropertyType;
    StartFirstLevel();
    const auto coins = [] { return Progress().GetPropertyCount(PropertyType::Coins); };
    auto& bank = *Registry().Single<Services::PiggyBank::IPiggyBankService>();
    bank.SetBank(1500);
    const int before = coins();
    Windows().OpenInCurrentLayer<UIManagement::GameWindows::PiggyBankWindow>();
    RunBot(60 * 8);
    ASSERT_FALSE(bot->Failure()) << *bot->Failure();
    EXPECT_EQ(bank.GetBank(), 0);
    EXPECT_EQ(coins(), before + 1500);
    EXPECT_NE(TopmostWindowName(), "PiggyBankWindow");

    auto& achievements = *Registry().Single<Services::AchievementsService::IAchievementsService>();
    for (auto& record : Progress().AchievementsDates()) {
        record.value = 0;
    }
    achievements.IncreaseAchievementProgress(AchievementsType::CollectItems, 1600); // goals 300, 1500
    achievements.IncreaseAchievementProgress(AchievementsType::UseShuffle, 3);      // goal 3
    ASSERT_TRUE(achievements.IsReadyToClaim());
    const int claimed = coins();
    Windows().OpenInCurrentLayer<UIManagement::GameWindows::AchievementWindow>();
    RunBot(60 * 12);
    ASSERT_FALSE(bot->Failure()) << *bot->Failure();
    EXPECT_FALSE(achievements.IsReadyToClaim());
    EXPECT_EQ(coins(), claimed + 20 + 50 + 15);
    EXPECT_NE(TopmostWindowName(), "AchievementWindow");
}

} // namespace
