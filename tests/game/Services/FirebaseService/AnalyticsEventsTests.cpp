/*
 * Fires each analytics event from a known game state and checks the name, parameters and order
 * that reach a recording client. The service collects values from the progress database, the
 * static gameplay facts and the wall clock at the moment an event is logged, so the tests change
 * those sources and then log. Nothing is sent until the service is initialised. A final test uses
 * the event logger on its own to pin down how parameters are registered, filled and cleared.
 */
#include "engine/core/Clock.h"
#include "game/Services/DataManagementService/GameplayData.h"
#include "game/Services/DataManagementService/GlobalDatabaseService.h"
#include "game/Services/FirebaseService/EventLogger.h"
#include "game/Services/FirebaseService/FirebaseAnalyticService.h"
#include "game/Services/FirebaseService/FirebasePrefs.h"
#include "game/UIManagement/GameWindows/FirstFailWindowType.h"
#include "tests/game/Services/FirebaseService/FakeClients.h"
#include "tests/support/HeadlessApp.h"

#include <functional>
#include <gmock/gmock.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace Services::FirebaseService;
using Engine::DateTime;
using Engine::ManualClock;
using Engine::TimeSpan;
using Helpers::ClaimType;
using Services::DataManagementService::BoosterType;
using Services::DataManagementService::CellType;
using Services::DataManagementService::GameplayData;
using Services::DataManagementService::GlobalDatabaseService;
using Services::DataManagementService::IGlobalDatabaseService;
using testing::ElementsAreArray;

// The wall clock of a test, in force from before the fixture's members are built until after they are gone.
struct FakeWallClock {
    FakeWallClock() { Engine::Clock::SetCurrent(clock); }
    ~FakeWallClock() { Engine::Clock::SetCurrent(nullptr); }
    // A copy's destructor would uninstall the clock while the original was still relying on it, so
    // copying is ruled out.
    FakeWallClock(const FakeWallClock&) = delete;
    FakeWallClock& operator=(const FakeWallClock&) = delete;
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(DateTime(2026, 3, 5, 10, 0, 0));
};

// The analytics service over a new player's progress, as the start-up builds it, before its initialisation.
class Analytics : public TestSupport::HeadlessAppTest {
protected:
    Analytics() {
        GameplayData::Reset();
        // The reset before this leaves the stars as they were, so they are cleared separately;
        // otherwise a count from an earlier test would appear in the finish event.
        GameplayData::SetStars(0);
        databases->Initialization();
    }
    void TearDown() override {
        // The service holds plain pointers to the databases and the client, so it goes first, and
        // both are gone before the base class takes the application down.
        service.reset();
        databases.reset();
        HeadlessAppTest::TearDown();
    }

    // Needs at least one recorded event, as back() on an empty vector is undefined; tests that are
    // unsure assert on the list first.
    [[nodiscard]] const TestSupport::RecordingAnalyticsClient::Sent& Last() const {
        return client.events.back();
    }
    [[nodiscard]] Services::DataManagementService::IUserDatabaseProvider& Progress() const {
        return databases->UserDatabase();
    }

    // First among the members, so that fake time is in force while the others are built and until
    // they are destroyed.
    FakeWallClock wallClock;
    std::unique_ptr<GlobalDatabaseService> databases = std::make_unique<GlobalDatabaseService>();
    FirebasePrefs prefs;
    TestSupport::RecordingAnalyticsClient client;
    // Last, because its initialiser uses the three members above it. It is built before the
    // databases are initialised in the constructor body and is given only a pointer to them here.
    std::unique_ptr<FirebaseAnalyticService> service = std::make_unique<FirebaseAnalyticService>(
        prefs, Services::ServicePtr<IGlobalDatabaseService>(databases.get()), &client);
};

TEST_F(Analytics, EventsAskedForBeforeInitialisationAreDropped) {
    service->LogStartLevel();
    service->LogFinishLevel();
    service->LogTutorialStep("Main");
    service->LogDailyReward(ClaimType::normal, 1);
    service->LogGift(ClaimType::normal);
    service->LogContinue();
    service->LogShopCoins();
    service->LogInterstitial(5);
    EXPECT_TRUE(client.events.empty());
    // A dropped event leaves no debug line either.
    EXPECT_FALSE(log.Contains(EventLogger::LogKey));

    service->Initialization();
    service->LogStartLevel();
    // Exactly one event shows that the earlier calls were discarded, not queued until
    // initialisation.
    ASSERT_EQ(client.events.size(), 1U);
    EXPECT_EQ(Last().name, "Korvane_START");
}

// A new player who used undo twice in the level, offered no continue, with the base cell, on day 0.
TEST_F(Analytics, EachEventCarriesItsParametersFilledFromTheGameState) {
    service->Initialization();
    // Two separate spends are needed for the usage text 2_0_0, which counts spends rather than
    // units.
    Progress().DecreaseBooster(BoosterType::Undo, 1, nullptr);
    Progress().DecreaseBooster(BoosterType::Undo, 1, nullptr);

    using Texts = std::vector<std::pair<std::string, std::string>>;
    using Numbers = std::vector<std::pair<std::string, double>>;
    struct Case {
        std::string event;
        std::function<void()> fire;
        // Texts and numbers are kept apart because the client receives them as different types and
        // in that order.
        Texts texts;
        Numbers numbers;
    };
    // The order of the rows matters: the start event comes before the finish event, which measures
    // its time from it and gives 0 because the manual clock stands still. The highest level is 0
    // as no level has stars yet, although the current level is 1. The continue and shop events
    // take no claim type and always report rewarded.
    const std::vector<Case> cases = {
        {"Korvane_START",
         [&] { service->LogStartLevel(); },
         {{"Korvane_level_id", "1"}, {"Korvane_cell", "base_cell"}, {"Korvane_days", "0"}},
         {}},
        {"Korvane_FINISH",
         [&] { service->LogFinishLevel(); },
         {{"Korvane_level_id", "1"},
          {"Korvane_hint", "2_0_0"},
          {"Korvane_continue", "none"},
          {"Korvane_cell", "base_cell"},
          {"Korvane_stars", "0"},
          {"Korvane_days", "0"}},
         {{"Korvane_time", 0}}},
        {"Korvane_TUTORIAL", [&] { service->LogTutorialStep("Undo"); }, {{"Korvane_step", "Undo"}}, {}},
        {"Korvane_DAILY",
         [&] { service->LogDailyReward(ClaimType::normal, 2); },
         {{"Korvane_days", "0"}, {"Korvane_claim_type", "normal"}},
         {}},
        {"Korvane_Gift",
         [&] { service->LogGift(ClaimType::rewarded); },
         {{"Korvane_level_max", "0"}, {"Korvane_claim_type", "rewarded"}, {"Korvane_days", "0"}},
         {}},
        {"Korvane_CONTINUE",
         [&] { service->LogContinue(); },
         {{"Korvane_level_id", "1"},
          {"Korvane_hint", "2_0_0"},
          {"Korvane_claim_type", "rewarded"},
          {"Korvane_days", "0"}},
         {}},
        {"Korvane_SHOPCOINS",
         [&] { service->LogShopCoins(); },
         {{"Korvane_level_max", "0"}, {"Korvane_claim_type", "rewarded"}, {"Korvane_days", "0"}},
         {}},
        {"Korvane_INTERSTITIAL",
         [&] { service->LogInterstitial(0); },
         {{"Korvane_level_max", "0"}, {"Korvane_continue", "none"}, {"Korvane_days", "0"}},
         {{"Korvane_inter_time", 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        c.fire();
        ASSERT_FALSE(client.events.empty());
        EXPECT_EQ(Last().name, c.event);
        // Text parameters first, then numbers, each in the order the event registered them.
        std::vector<std::string> names;
        for (const auto& [name, value] : c.texts) {
            names.push_back(name);
            EXPECT_EQ(Last().Text(name), value) << name;
        }
        for (const auto& [name, value] : c.numbers) {
            names.push_back(name);
            EXPECT_EQ(Last().Number(name), value) << name;
        }
        // Compares the complete list of names, so an extra or misplaced parameter fails even when
        // each expected value is right.
        EXPECT_THAT(Last().Names(), ElementsAreArray(names));
        // Emptied so that the check for a sent event in the next round cannot be met by this one.
        client.events.clear();
    }
}

TEST_F(Analytics, EachEventCarriesTheValuesOfItsOwnMoment) {
    service->Initialization();
    // Levels 1 and 3 get stars and 2 is left out, so the highest level is reported as 3 despite
    // the gap. The current level is set separately to 4, which is what the start event carries.
    Progress().CompleteLevel(1, 3);
    Progress().CompleteLevel(3, 1);
    Progress().SetCurrentLevel(4);

    service->LogStartLevel();
    EXPECT_EQ(Last().Text("Korvane_level_id"), "4");
    EXPECT_EQ(Last().Text("Korvane_cell"), "base_cell");

    // Changed after the start event was sent; the finish event has to pick up the new values when
    // it is logged.
    GameplayData::SetCellType(CellType::add_video);
    GameplayData::SetGameplayContinue(UIManagement::GameWindows::FirstFailWindowType::CellFail);
    GameplayData::SetStars(2);
    // The fraction is cut off, not rounded: 75.9 seconds are reported as 75.
    wallClock.clock->Advance(TimeSpan::FromSeconds(75.9));
    service->LogFinishLevel();
    EXPECT_EQ(Last().Number("Korvane_time"), 75) << "whole seconds since the start";
    EXPECT_EQ(Last().Text("Korvane_cell"), "add_video");
    EXPECT_EQ(Last().Text("Korvane_continue"), "place");
    EXPECT_EQ(Last().Text("Korvane_stars"), "2");

    service->LogInterstitial(42);
    EXPECT_EQ(Last().Number("Korvane_inter_time"), 42) << "the caller's value over the default";
    EXPECT_EQ(Last().Text("Korvane_level_max"), "3") << "the last level with stars, in map order";

    service->LogDailyReward(ClaimType::rewarded, 1);
    EXPECT_EQ(Last().Text("Korvane_claim_type"), "rewarded");
    // Logged right after a rewarded claim to show that the claim type does not stick from one
    // event to the next.
    service->LogDailyReward(ClaimType::normal, 1);
    EXPECT_EQ(Last().Text("Korvane_claim_type"), "normal");
    EXPECT_FALSE(Last().Text("Korvane_daily_id")) << "the daily event does not carry the day's text";

    // Together with the 75.9 seconds this is just over 47 hours since the fixture was built. The
    // date has moved on by two, but only one full period of 24 hours has passed, so the event says
    // 1.
    wallClock.clock->Advance(TimeSpan::FromHours(47));
    service->LogStartLevel();
    EXPECT_EQ(Last().Text("Korvane_days"), "1");
    service->LogFinishLevel();
    // The second start replaced the earlier start time; measured from the first one, the 47 hours
    // would be included.
    EXPECT_EQ(Last().Number("Korvane_time"), 0) << "measured from the latest start";
}

TEST_F(Analytics, EveryFiredEventWritesItsDebugLine) {
    service->Initialization();
    service->LogStartLevel();
    wallClock.clock->Advance(TimeSpan::FromSeconds(12));
    service->LogFinishLevel();
    const auto lines = log.Texts();
    // The line holds the key, the event's name and one bracketed pair for each parameter, in the
    // order they are sent. In the finish line the number therefore stands last, after all the
    // texts.
    EXPECT_THAT(lines, testing::Contains("<b>ANALITICS</b>\nKorvane_START :  [Korvane_level_id - 1] "
                                         "[Korvane_cell - base_cell] [Korvane_days - 0]"));
    EXPECT_THAT(lines, testing::Contains("<b>ANALITICS</b>\nKorvane_FINISH :  [Korvane_level_id - 1] "
                                         "[Korvane_hint - 0_0_0] [Korvane_continue - none] "
                                         "[Korvane_cell - base_cell] [Korvane_stars - 0] [Korvane_days - 0] "
                                         "[Korvane_time - 12]"));
}

// Registration fixes which parameters an event may carry, and values are filled in afterwards by
// name. The time is registered before the stars but sent after them, because texts go ahead of
// numbers whatever the order of registration. Registering a name twice is a logic error, while a
// value for an unregistered name is silently skipped.
TEST(EventLoggerTests, KeepsItsRegisteredParametersInOrderAndIgnoresOthers) {
    TestSupport::RecordingAnalyticsClient client;
    EventLogger logger(FirebaseEvents::Korvane_FINISH, &client);
    logger.Add(FirebaseParams::Korvane_time, ParamType::Double)
        .Add(FirebaseParams::Korvane_stars, ParamType::String);
    EXPECT_THROW(logger.Add(FirebaseParams::Korvane_stars, ParamType::String), std::logic_error);

    logger.AddParameter(FirebaseParams::Korvane_time, "7")
        .AddParameter(FirebaseParams::Korvane_stars, "1")
        .AddParameter(FirebaseParams::Korvane_step, "ignored")
        .AddParameter(FirebaseParams::Korvane_stars, "3");
    // Text that is not a number is refused with an exception, and the 7 given earlier remains the
    // value that is sent.
    EXPECT_THROW(logger.AddParameter(FirebaseParams::Korvane_time, "seven"), std::invalid_argument);
    logger.FireLog(false);

    ASSERT_EQ(client.events.size(), 1U);
    const auto& sent = client.events.back();
    EXPECT_EQ(sent.name, "Korvane_FINISH");
    EXPECT_THAT(sent.Names(), ElementsAreArray({"Korvane_stars", "Korvane_time"}));
    EXPECT_EQ(sent.Text("Korvane_stars"), "3") << "a later value replaces the earlier in its place";
    EXPECT_EQ(sent.Number("Korvane_time"), 7) << "a number parameter is read from its text";

    // After a reset the logger still sends its event, but with no parameters at all.
    logger.Reset();
    logger.FireLog(false);
    EXPECT_TRUE(client.events.back().parameters.empty());
}

} // namespace
