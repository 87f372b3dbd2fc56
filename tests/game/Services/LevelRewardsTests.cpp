#include "engine/core/Random.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/GameLogic/ReloadScene.h"
#include "game/Services/CollectService/ModelCollector.h"
#include "game/Services/DailyRewardService/DailyRewardPrefs.h"
#include "game/Services/PiggyBank/IPiggyBankService.h"
#include "game/UIManagement/GameWindows/PiggyBankWindow.h"
#include "tests/game/support/LevelTest.h"

#include <algorithm>
#include <utility>

namespace {

using Services::DataManagementService::AchievementsType;

// Levels played to their end through the row, with the rewards the level logic and the collector count.
class LevelRewards : public TestSupport::LevelTest {
protected:
    static constexpr int PiggyBankCapacity = 1500;
    LevelRewards() { Engine::Random::InitState(15); }

    int dailyWindows = 0;
    int rateWindows = 0;
    // How many times the daily window had been asked for when the rate window stood.
    std::size_t dailyAsksAtRate = 0;

    [[nodiscard]] static int Achieved(AchievementsType type) {
        return Progress().AchievementsDates().at(static_cast<std::size_t>(type)).value;
    }
    [[nodiscard]] static Services::PiggyBank::IPiggyBankService& Piggy() {
        return *Registry().Single<Services::PiggyBank::IPiggyBankService>();
    }
    [[nodiscard]] std::size_t CountOf(std::string_view text) const {
        const auto lines = log.Texts();
        return static_cast<std::size_t>(
            std::count_if(lines.begin(), lines.end(),
                          [text](const std::string& line) { return line.find(text) != std::string::npos; }));
    }
    [[nodiscard]] std::ptrdiff_t LineOf(std::string_view text) const {
        const auto lines = log.Texts();
        const auto found = std::find_if(lines.begin(), lines.end(), [text](const std::string& line) {
            return line.find(text) != std::string::npos;
        });
        return found - lines.begin();
    }

    // Steps for 15 s, closing each bank window once it has opened; returns how many opened.
    int ClosePiggyBankOffers() {
        int offers = 0;
        for (int frame = 0; frame < 900; ++frame) {
            if (TopmostWindowName() == "PiggyBankWindow") {
                ++offers;
                Step(40);
                Windows().CloseTopmostWindow({});
            }
            Step();
        }
        return offers;
    }

    // Taps every kind's triple in turn; the last one leaves with the given time on the clock. Returns how
    // many log lines there were when the win window opened.
    std::size_t ClearBoard(float timeLeft) {
        const auto kinds = Kinds();
        for (const auto& kind : kinds) {
            for (int copy = 0; copy < 3; ++copy) {
                Collector().Add(FreeItem(kind));
            }
            if (kind == kinds.back()) {
                Logic().SetCurTimer(timeLeft);
            }
            Step(10);
        }
        // The rate and daily reward windows, where they open first, are closed as soon as they stand.
        for (int frame = 0; frame < 300 && TopmostWindowName() != "WinLevelWindow"; ++frame) {
            if (TopmostWindowName() == "DailyRewardWindow") {
                ++dailyWindows;
                Step(40);
                Windows().CloseTopmostWindow({});
            }
            if (TopmostWindowName() == "RateOurGameWindow") {
                ++rateWindows;
                dailyAsksAtRate = CountOf("FirstOpenDailyWindow");
                Step(40);
                Windows().CloseTopmostWindow({});
            }
            Step();
        }
        return log.Texts().size();
    }
};

TEST_F(LevelRewards, AWonLevelOpensItsWindowsInTurnStoresItsStarsAndCountsItsAchievements) {
    const struct {
        int level;
        float timeLeft;
        int stars;
        bool firstWin;
        bool dailyWindow;
        bool rateWindow;
    } cases[] = {
        {1, 100.0F, 3, true, false, false},  {2, 70.0F, 2, true, false, false},
        {3, 30.0F, 1, true, true, false},    {10, 100.0F, 3, true, false, true},
        {3, 100.0F, 3, false, false, false},
    };
    StartFirstLevel();
    bool sawCoins = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        PlayLevel(c.level);
        const auto kinds = Kinds();
        const auto count = [&kinds](auto&& isOf) {
            return static_cast<int>(std::count_if(kinds.begin(), kinds.end(), isOf));
        };
        const int balls = count([](const std::string& kind) {
            const auto& all = Services::CollectService::ModelCollector::Balls;
            return std::find(all.begin(), all.end(), kind) != all.end();
        });
        const int coinTriples =
            count([](const std::string& kind) { return kind == Piggy().PiggyModelKey(); });
        sawCoins = sawCoins || coinTriples > 0;
        const int storedStars =
            Progress().LevelMapDates().at(static_cast<std::size_t>(c.level - 1)).starsCount;
        const int ladder = Logic().TotalStarsCount();
        const int bank = Piggy().GetBank();
        const int items = Achieved(AchievementsType::CollectItems);
        const int ballItems = Achieved(AchievementsType::CollectItemBall);
        const int levels = Achieved(AchievementsType::PassLevels);
        const int stars = Achieved(AchievementsType::GetStars);

        const std::size_t winLine = ClearBoard(c.timeLeft);
        ASSERT_EQ(TopmostWindowName(), "WinLevelWindow") << "the sequence runs through to the win window";
        EXPECT_EQ(Logic().LevelStars(), c.stars);
        EXPECT_EQ(Progress().LevelMapDates()[static_cast<std::size_t>(c.level - 1)].starsCount, c.stars);
        EXPECT_EQ(Logic().IsLevelReplay(), storedStars >= c.stars);
        EXPECT_EQ(Logic().TotalStarsCount(), ladder + std::max(c.stars - storedStars, 0));
        EXPECT_EQ(Achieved(AchievementsType::CollectItems), items + 3 * static_cast<int>(kinds.size()));
        EXPECT_EQ(Achieved(AchievementsType::CollectItemBall), ballItems + 3 * balls);
        EXPECT_EQ(Achieved(AchievementsType::PassLevels), levels + (c.firstWin ? 1 : 0));
        EXPECT_EQ(Achieved(AchievementsType::GetStars), stars + c.stars);
        EXPECT_EQ(Piggy().GetBank(), bank + 50 * coinTriples);
        EXPECT_TRUE(log.Contains("FirstOpenDailyWindow"));
        EXPECT_EQ(std::exchange(dailyWindows, 0), c.dailyWindow ? 1 : 0);
        EXPECT_EQ(std::exchange(rateWindows, 0), c.rateWindow ? 1 : 0);
        if (c.rateWindow) {
            EXPECT_EQ(CountOf("FirstOpenDailyWindow"), dailyAsksAtRate + 1) << "the rate window comes first";
        }
        EXPECT_LT(LineOf("FirstOpenDailyWindow"), static_cast<std::ptrdiff_t>(winLine));
        // Closed once its opening has ended, so that the next level can end with its own.
        Step(40);
        Windows().CloseTopmostWindow({});
        Step(30);
    }
    EXPECT_TRUE(sawCoins) << "level 10 brings the gold coin nine times in ten";
    EXPECT_EQ(
        Engine::PlayerPrefs::GetString(Services::DailyRewardService::DailyRewardPrefs::FirstTimeShowKey),
        "shown");
}

TEST_F(LevelRewards, GoldCoinTriplesFillTheBankToItsCapacityAndAFullBankOpensAtTheNextLevelNotOnARestart) {
    StartFirstLevel();
    for (int level = 10; level <= 100 && Kinds().back() != Piggy().PiggyModelKey(); level += 10) {
        PlayLevel(level);
    }
    ASSERT_EQ(Kinds().back(), Piggy().PiggyModelKey()) << "the coin kind comes last";
    Piggy().SetBank(1480);
    const std::string coin(Piggy().PiggyModelKey());
    for (int copy = 0; copy < 3; ++copy) {
        Collector().Add(FreeItem(coin));
    }
    Step(10);
    EXPECT_EQ(Piggy().GetBank(), 1500);
    EXPECT_TRUE(Piggy().BankIsFilled());
    EXPECT_EQ(Achieved(AchievementsType::CollectItems), 3) << "a coin triple is collected items too";

    PlayLevel(Progress().CurrentLevel());
    Step(30);
    EXPECT_EQ(TopmostWindowName(), "PiggyBankWindow");
    Windows().CloseTopmostWindow({});
    Step(30);
    log.Clear();
    // What a fail window's restart button does.
    auto& reload = World().CreateGameObject("Reload").AddComponent<GameLogic::ReloadScene>();
    Step();
    reload.ReloadLevel();
    for (int frame = 0; frame < 240 && !log.Contains(" AllModels count"); ++frame) {
        Step();
    }
    Step(30);
    EXPECT_NE(TopmostWindowName(), "PiggyBankWindow") << "a restart does not offer the bank";
}

// The bank fills just as level 10 starts, so that its start offers it; the level is entered again while that
// offer stands: the player is offered the bank once, not a second time as soon as the first is closed.
TEST_F(LevelRewards, AFullBankIsOfferedOnceWhenTheLevelIsEnteredAgainWhileItsOfferStands) {
    StartFirstLevel();
    PlayLevel(10);
    ASSERT_EQ(Kinds().back(), Piggy().PiggyModelKey()) << "level 10 brings the coin kind with this seed";
    Piggy().SetBank(PiggyBankCapacity - 20);
    for (int copy = 0; copy < 3; ++copy) {
        Collector().Add(FreeItem(std::string(Piggy().PiggyModelKey())));
    }
    Step(10);
    PlayLevel(10);
    EXPECT_EQ(ClosePiggyBankOffers(), 1);
}

// The level's offer waits behind the bank's window that the player opened, and pays the bank out there: no
// window of an empty bank follows.
TEST_F(LevelRewards, AnOfferThatWaitedOpensNothingOnceTheBankWasPaidOut) {
    StartFirstLevel();
    Piggy().SetBank(PiggyBankCapacity);
    Windows().OpenInCurrentLayer<UIManagement::GameWindows::PiggyBankWindow>();
    PlayLevel(10);
    Step(30); // the level's items have fallen: its offer is made, and waits
    ASSERT_EQ(TopmostWindowName(), "PiggyBankWindow");
    Piggy().ResetBank();
    Step(40);
    Windows().CloseTopmostWindow({});
    EXPECT_EQ(ClosePiggyBankOffers(), 0);
}

} // namespace
