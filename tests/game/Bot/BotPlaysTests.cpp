#include "game/Bot/Bot.h"
#include "game/Factory/MenuFactory.h"
#include "game/Localization/LocalizationService.h"
#include "game/Services/AchievementsService/IAchievementsService.h"
#include "game/Services/DataManagementService/UserDatabaseProvider.h"
#include "game/Services/PiggyBank/IPiggyBankService.h"
#include "game/UIManagement/GameWindows/AchievementWindow.h"
#include "game/UIManagement/GameWindows/FreeCoinsWindow.h"
#include "game/UIManagement/GameWindows/PiggyBankWindow.h"
#include "tests/game/support/LevelTest.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <ostream>
#include <string>

namespace {

// The bot in the running game, tapping through the headless platform as a player would.
class BotPlays : public TestSupport::LevelTest {
protected:
    // everyFrame runs before each frame, for a test that makes the game misbehave under the bot.
    void RunBot(int frames, int levels = 1, void (*everyFrame)() = nullptr) {
        report = std::tmpfile();
        if (getenv("BOT_SHOW"))
            report = stdout;
        bot = std::make_unique<Bot::Bot>(
            *app, Bot::BotScreen([this](Engine::Vector2 point) { platform->InjectTap(point); }), levels,
            report, [] {});
        for (int frame = 0; frame < frames && !bot->Finished(); ++frame) {
            if (everyFrame) {
                everyFrame();
            }
            Step();
        }
    }
    // Launched a second time, the game stands in the lobby.
    void RelaunchToLobby() {
        StartFirstLevel();
        Relaunch();
        for (int frame = 0; frame < 240 && ActiveScene() != "Lobby"; ++frame) {
            Step();
        }
        ASSERT_EQ(ActiveScene(), "Lobby");
        log.Clear();
    }
    static std::string Language() {
        return Localization::LocalizationService::Instance()->CurrentLocalization();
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

// The table's last level stays current once won, and its win window leads to the lobby: that is its end.
TEST_F(BotPlays, StopsAfterTheLastLevelOfTheTable) {
    StartFirstLevel();
    const int last = static_cast<int>(Progress().LevelMapDates().size());
    PlayLevel(last);
    RunBot(60 * 120);
    ASSERT_TRUE(bot->Finished());
    ASSERT_FALSE(bot->Failure()) << *bot->Failure();
    ASSERT_EQ(bot->Levels().size(), 1U);
    EXPECT_EQ(bot->Levels().front().level, last);
    EXPECT_EQ(Progress().CurrentLevel(), last);
    EXPECT_EQ(ActiveScene(), "Lobby");
}

// From the second launch on the game opens in the lobby: the bot goes from there to the first unfinished
// level, through the map once when this build has one, and plays it.
// There, before it plays, it switches the language and back through the settings and buys a booster for the
// coins it has, a single one of the kind it has fewest of; in the level it pauses once and resumes.
TEST_F(BotPlays, FromTheSecondLaunchOnItPlaysFromTheLobby) {
    using Services::DataManagementService::BoosterType;
    RelaunchToLobby();
    ASSERT_EQ(Language(), "English");
    const int undo = Progress().GetBoosterCount(BoosterType::Undo);
    const int hint = Progress().GetBoosterCount(BoosterType::Hint);
    ASSERT_LE(undo, std::min(hint, Progress().GetBoosterCount(BoosterType::Shuffle)))
        << "the pack bought is the undo";
    RunBot(60 * 150);
    ASSERT_TRUE(bot->Finished());
    ASSERT_FALSE(bot->Failure()) << *bot->Failure();
    ASSERT_EQ(bot->Levels().size(), 1U);
    EXPECT_EQ(bot->Levels().front().level, 1);
    EXPECT_EQ(bot->Levels().front().result, "won");
    EXPECT_TRUE(log.Contains("HERE start Load Game")) << "the level was started from the lobby";
    const bool hasMap = app->GetResources().FindTemplate(Factory::MenuFactory::LevelMapPath) != nullptr;
    EXPECT_EQ(log.Contains("Scene name LevelMap"), hasMap) << "the map is opened once when there is one";

    EXPECT_EQ(bot->LanguageSwitches(), 1);
    EXPECT_EQ(Language(), "English");
    EXPECT_EQ(bot->Purchases(), 1);
    EXPECT_EQ(Progress().GetBoosterCount(BoosterType::Undo), undo + 1);
    EXPECT_EQ(Progress().GetBoosterCount(BoosterType::Hint), hint);
    EXPECT_FALSE(Windows().WasTheWindowOpen<UIManagement::GameWindows::FreeCoinsWindow>())
        << "a visit with a purchase is not followed by the free coins offer";
    EXPECT_EQ(bot->Levels().front().pauses, 1);
}

// A run that begins in a level pauses the first and reaches the lobby from the second one's pause window,
// before its first tap there; the second level is then played from the lobby and won.
TEST_F(BotPlays, GoesToTheLobbyThroughThePauseWindowForItsErrands) {
    StartFirstLevel();
    RunBot(60 * 240, 2);
    ASSERT_TRUE(bot->Finished());
    ASSERT_FALSE(bot->Failure()) << *bot->Failure();
    ASSERT_EQ(bot->Levels().size(), 2U);
    EXPECT_EQ(bot->Levels()[0].pauses, 1);
    EXPECT_EQ(bot->Levels()[1].pauses, 0) << "once in a run";
    EXPECT_EQ(bot->Levels()[1].result, "won");
    EXPECT_TRUE(log.Contains("Scene name Lobby"));
    EXPECT_EQ(bot->LanguageSwitches(), 1);
    EXPECT_EQ(bot->Purchases(), 1);
    EXPECT_EQ(Progress().CurrentLevel(), 3);
}

// What each errand checks: a pause that lets the level's time run on, a language button that changes no text,
// a purchase whose coins come back. The bot stops with what it waited for. And what the bot checks in every
// frame: a game that loses an item, overfills its row, lets the coins go negative or saves what it cannot
// read back stops the bot with the invariant it broke.
struct ErrandFault {
    const char* name;
    bool fromLobby;
    // Run before every frame, to make the game misbehave.
    void (*misbehave)();
    const char* failure;
};

void PrintTo(const ErrandFault& fault, std::ostream* out) {
    *out << fault.name;
}

class BotErrandFaults : public BotPlays, public testing::WithParamInterface<ErrandFault> {
public:
    static void RunTheTimeWhilePaused() {
        if (TopmostWindowName() == "PauseWindow") {
            auto& logic = *Registry().Single<Services::IGameLogic>();
            logic.SetCurTimer(logic.CurTimer() - 0.1F);
        }
    }
    static void KeepTheLanguage() {
        if (Language() != "English") {
            Localization::LocalizationService::Instance()->ChangeLocalization("English");
        }
    }
    // Once a tap has taken an item into the row: an item of the field destroyed, or dropped from the level's
    // account, without a match; every cell closed; the coins below zero; the save file overwritten.
    static bool Playing() { return !Collector().CollectedModels().empty(); }
    static GameLogic::Model* FieldItem() {
        for (const auto& model : Items().AllModels()) {
            if (model && !model->parent) {
                return model.Get();
            }
        }
        return nullptr;
    }
    static void DestroyAFieldItem() {
        if (Playing() && FieldItem()) {
            Engine::World::Current().Destroy(FieldItem()->GetGameObject());
        }
    }
    static void ForgetAFieldItem() {
        if (GameLogic::Model* item = Playing() ? FieldItem() : nullptr) {
            std::erase_if(Items().AllModels(), [item](const auto& model) { return model.Get() == item; });
        }
    }
    static void CloseTheCells() {
        for (const auto& cell : Playing() ? Cells() : std::vector<Engine::Ref<GameLogic::ModelHolder>>{}) {
            cell->SetIsOpened(false);
        }
    }
    static void OweCoins() {
        if (Playing()) {
            dynamic_cast<Services::DataManagementService::UserDatabaseProvider&>(Progress())
                .SetPropertyCount(Services::DataManagementService::PropertyType::Coins, -10);
        }
    }
    static void DamageTheSave() {
        if (Playing()) {
            std::ofstream(Bot::BotInvariants::GameSaveFile(), std::ios::binary | std::ios::trunc)
                << "no save";
        }
    }
    // The coins the shop was opened with, given back whenever a purchase takes some.
    static void RefundPurchases() {
        using Services::DataManagementService::PropertyType;
        static int coinsInShop = -1;
        const int coins = Progress().GetPropertyCount(PropertyType::Coins);
        if (TopmostWindowName() != "MarketWindow") {
            coinsInShop = -1;
        } else if (coinsInShop < 0) {
            coinsInShop = coins;
        } else if (coins < coinsInShop) {
            dynamic_cast<Services::DataManagementService::IIncreaseCurrency&>(Progress())
                .IncreaseCoins(coinsInShop - coins);
        }
    }
};

TEST_P(BotErrandFaults, StopTheBotWithWhatItWaitedFor) {
    if (GetParam().fromLobby) {
        RelaunchToLobby();
    } else {
        StartFirstLevel();
    }
    RunBot(60 * 60, 1, GetParam().misbehave);
    ASSERT_TRUE(bot->Failure());
    EXPECT_THAT(*bot->Failure(), testing::HasSubstr(GetParam().failure));
}

INSTANTIATE_TEST_SUITE_P(
    Errands, BotErrandFaults,
    testing::Values(
        ErrandFault{"Pause", false, BotErrandFaults::RunTheTimeWhilePaused,
                    "the pause: waited 30 s for the level's time to hold while paused"},
        ErrandFault{
            "Language", true, BotErrandFaults::KeepTheLanguage,
            "the language switch: waited 30 s for the language window's title to change with russian"},
        ErrandFault{"Purchase", true, BotErrandFaults::RefundPurchases,
                    "the purchase of UndoBooster1: waited 30 s for UndoBooster1 to cost 50 coins and give 1 "
                    "(coins "}),
    [](const testing::TestParamInfo<ErrandFault>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Invariants, BotErrandFaults,
    testing::Values(
        ErrandFault{"DestroyedItem", false, BotErrandFaults::DestroyAFieldItem,
                    "every item on the field, in a cell or removed: 1 of the level's items were destroyed "
                    "without a match"},
        ErrandFault{"ForgottenItem", false, BotErrandFaults::ForgetAFieldItem,
                    "every item on the field, in a cell or removed: an item left the field without a match"},
        ErrandFault{"ClosedCells", false, BotErrandFaults::CloseTheCells,
                    "row within its open cells: the row holds 1 items in 0 open cells"},
        ErrandFault{"NegativeCoins", false, BotErrandFaults::OweCoins,
                    "coins never negative: the player has -10 coins"},
        ErrandFault{"UnreadableSave", false, BotErrandFaults::DamageTheSave, "saved progress readable: "}),
    [](const testing::TestParamInfo<ErrandFault>& info) { return std::string(info.param.name); });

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
