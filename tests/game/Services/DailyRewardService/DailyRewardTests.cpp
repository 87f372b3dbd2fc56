/*
 * Checks the daily reward ladder: when a step falls due, what a claim pays, how an advert doubles
 * it, how the stored claim time is read and when the window opens by itself. The Daily fixture
 * launches the game and then builds its own service over the game's database, with held adverts,
 * mocked analytics and a manual clock. A typical test moves the clock, lets TryOpenReward mark the
 * due step, claims it with GetReward and compares the player's stock before and after. Claim times
 * and the window's first showing live in PlayerPrefs, so one call's outcome shapes the next.
 */
#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/Ads/IGlobalAdService.h"
#include "game/Services/DailyRewardService/DailyRewardPrefs.h"
#include "game/Services/DailyRewardService/DailyRewardService.h"
#include "game/Services/DataManagementService/IConfigDatabaseProvider.h"
#include "game/Services/DataManagementService/IGlobalDatabaseService.h"
#include "game/Services/DataManagementService/IUserDatabaseProvider.h"
#include "game/UIManagement/UIWindows/IWindowsService.h"
#include "tests/game/support/FakeServices.h"
#include "tests/game/support/GameTest.h"

#include <gmock/gmock.h>
#include <memory>

namespace {

using Services::DailyRewardService::ClaimType;
using Services::DailyRewardService::DailyRewardPrefs;
using Services::DailyRewardService::DailyRewardService;
using Services::DataManagementService::BoosterType;
using Services::DataManagementService::DailyRewardEnumState;
using Services::DataManagementService::PropertyType;
using AnalyticsClaim = Services::FirebaseService::Helpers::ClaimType;
using testing::NiceMock;

// Rewarded adverts that the test grants or drops; nothing else is shown.
class HeldAdverts final : public Ads::IGlobalAdService {
public:
    void Initialization() override {}
    // It counts as closed at once, so a caller that waits for the end of the advert carries on.
    void ShowInterstitial(std::function<void()> onAdClose) override {
        if (onAdClose) {
            onAdClose();
        }
    }
    // The reward is kept and not run, which lets a test look at the state while the advert is
    // still open.
    void ShowRewarded(std::function<void()> giveReward) override { pending.push_back(std::move(giveReward)); }
    void ShowRewardedInterstitial(std::function<void()> giveReward) override {
        ShowRewarded(std::move(giveReward));
    }
    void IncreaseFinishedGameCount() override {}
    void InterstitialFirstShown() override {}
    void InitWhenSceneChanged() override {}

    // The advert of the given showing was watched to its end.
    void Grant(std::size_t showing) { pending.at(showing)(); }

    // Entries stay after a grant, so the index remains the number of the showing, counted from 0,
    // and an older advert can be granted after a newer one.
    std::vector<std::function<void()>> pending;
};

// The launched game's progress and tables with a daily reward service of the test's own, whose adverts and
// analytics the test holds, on a clock that moves only when told.
class Daily : public TestSupport::GameTest {
protected:
    // How many daily reward windows stood open after the frames, each then closed so the next can open.
    [[nodiscard]] std::size_t OpenedWindows(int frames) {
        std::size_t opened = 0;
        // Holds the address of the window counted last, so that a window standing open over
        // several frames counts once. It is only compared, never read through.
        const void* last = nullptr;
        auto& windows = *Registry().Single<UIManagement::UIWindows::IWindowsService>();
        // Only these frames count towards the limit; the steps spent on opening and closing a
        // window come on top.
        for (int frame = 0; frame < frames; ++frame) {
            Step();
            const auto top = windows.TopmostWindow();
            if (top && top.Get() != last && top->GetGameObject().Name() == "DailyRewardWindow") {
                last = top.Get();
                ++opened;
                // Closed once its opening has ended: a window takes no close while it animates.
                Step(40);
                windows.CloseTopmostWindow({});
                // Closing takes frames as well. The loop ends when the window is no longer on top,
                // or after 120 frames, so a window that stays open can't hang the test.
                for (int closing = 0; closing < 120 && windows.TopmostWindow().Get() == last; ++closing) {
                    Step();
                }
            }
        }
        return opened;
    }

    Daily() {
        // The manual clock is installed before the launch, so the game's own start-up already runs
        // on the test's time.
        Engine::Clock::SetCurrent(clock);
        // The first level's new items were seen before: no window stands open over the service.
        NewItemsShownBefore(1);
        Launch();
        Step(60);
        // The registry is handed the mock by reference; the fixture's unique_ptr goes on owning
        // it.
        Registry().RegisterSingle<Services::FirebaseService::IAnalyticService>(*analytics);
        service = std::make_unique<DailyRewardService>(Registry().Single<Database>(), Ads());
        service->Initialization();
    }
    // The current clock is global, so it is reset here to keep later tests off this fixture's
    // time.
    ~Daily() override { Engine::Clock::SetCurrent(nullptr); }

    using Database = Services::DataManagementService::IGlobalDatabaseService;
    [[nodiscard]] Services::ServicePtr<Ads::IGlobalAdService> Ads() {
        return Services::ServicePtr<Ads::IGlobalAdService>(&adverts);
    }
    [[nodiscard]] static Services::DataManagementService::IUserDatabaseProvider& Progress() {
        return Registry().Single<Database>()->UserDatabase();
    }
    [[nodiscard]] static std::vector<Services::DataManagementService::DailyRewardData>& Days() {
        // The same progress object is reached through another of its interfaces; if it did not
        // implement that one, the cast would throw. The result is a reference, so tests see the
        // service's changes without asking again.
        return dynamic_cast<Services::DataManagementService::IDailyRewardProvider&>(Progress())
            .DailyRewardDates();
    }
    [[nodiscard]] static const GoogleSheets::GoogleSheetsSettings::DailyRewardParams& Row(int day) {
        const auto& rows = dynamic_cast<const Services::DataManagementService::IDailyRewardData&>(
                               Registry().Single<Database>()->ConfigDatabase())
                               .DailyRewardData();
        // Days count from 1, so day 1 reads row 0. Day 0 or a day past the table makes at() throw.
        return rows.at(static_cast<std::size_t>(day - 1));
    }

    struct Stock {
        int coins, undo, hint, shuffle;
    };
    // Takes a copy of the counts, which later claims don't change, so it can serve as the "before"
    // of ExpectPaid.
    [[nodiscard]] static Stock Now() {
        return {Progress().GetPropertyCount(PropertyType::Coins),
                Progress().GetBoosterCount(BoosterType::Undo), Progress().GetBoosterCount(BoosterType::Hint),
                Progress().GetBoosterCount(BoosterType::Shuffle)};
    }
    // What a claim of the day's row pays, times the factor.
    static void ExpectPaid(const Stock& before, int day, int factor) {
        // The expected amounts come from the table, not from fixed numbers, so the check holds for
        // whatever the day pays. Factor 0 means nothing was paid, 1 a common claim and 2 a double
        // one.
        Stock expected = before;
        expected.coins += Row(day).coins * factor;
        for (const auto& booster : Row(day).boostersRewards) {
            // Whatever is neither undo nor hint is counted as shuffle, so a new booster type in
            // the table needs its own branch here.
            int& count = booster.type == BoosterType::Undo   ? expected.undo
                         : booster.type == BoosterType::Hint ? expected.hint
                                                             : expected.shuffle;
            count += booster.value * factor;
        }
        const Stock now = Now();
        EXPECT_EQ(now.coins, expected.coins);
        EXPECT_EQ(now.undo, expected.undo);
        EXPECT_EQ(now.hint, expected.hint);
        EXPECT_EQ(now.shuffle, expected.shuffle);
    }

    // Has to stay above the clock, whose initializer uses it: members are initialized in the order
    // of their declaration.
    const Engine::DateTime start{2026, 3, 5, 10, 0, 0};
    std::shared_ptr<Engine::ManualClock> clock =
        std::make_shared<Engine::ManualClock>(start, Engine::LocalUtcOffset(start));
    // Declared before the service, which is given a pointer to it, so the service is destroyed
    // first.
    HeldAdverts adverts;
    // A NiceMock lets calls without an expectation pass silently, so only the tests that set one
    // check the analytics.
    std::unique_ptr<NiceMock<TestSupport::MockAnalyticService>> analytics =
        std::make_unique<NiceMock<TestSupport::MockAnalyticService>>();
    std::unique_ptr<DailyRewardService> service;
};

TEST_F(Daily, EachStepIsDueADayAfterTheLastClaimPaysOnceAndTheLadderStartsAgainAfterTheLast) {
    ASSERT_EQ(Days().size(), 7U);
    const auto fresh = service->GetRewardTimer();
    EXPECT_FALSE(fresh.hasTimer);
    // Without a claim there is no timer running, yet the seconds still read as one full day, 24 *
    // 60 * 60 = 86400.
    EXPECT_EQ(fresh.seconds, 86400.0F);
    EXPECT_FALSE(service->IsReadyToClaim()) << "nothing is marked before it is asked for";

    Engine::DateTime claimedAt = start;
    // A week away between the third and the fourth claim skips nothing.
    const int pauseDays[] = {0, 1, 1, 7, 1, 1, 1, 1};
    // Eight claims cover the seven steps and the wrap: claim 6 is day 7, and claim 7 gives 7 % 7 +
    // 1 = 1 again.
    for (int claim = 0; claim < 8; ++claim) {
        const int day = claim % 7 + 1;
        SCOPED_TRACE(claim);
        if (claim > 0) {
            // One second short of a day, asking must not mark the step, and one second must be
            // left on the timer.
            clock->Set(claimedAt.AddDays(1).AddSeconds(-1));
            service->TryOpenReward();
            EXPECT_FALSE(service->IsReadyToClaim()) << "a second before the day is over";
            EXPECT_NEAR(service->GetRewardTimer().seconds, 1.0F, 0.01F);
            // For claim 3 this is seven days and a second after the third claim, and the step due
            // is still 3 % 7 + 1 = 4.
            clock->Set(claimedAt.AddDays(pauseDays[claim]).AddSeconds(1));
        }
        service->TryOpenReward();
        ASSERT_TRUE(service->IsReadyToClaim());
        EXPECT_EQ(Days()[static_cast<std::size_t>(day - 1)].RewardEnumState,
                  DailyRewardEnumState::ReadyToClaim);
        // Marking day 1 for the second time must also clear the Claimed state of the other six
        // days.
        if (day == 1 && claim > 0) {
            for (std::size_t other = 1; other < Days().size(); ++other) {
                EXPECT_EQ(Days()[other].RewardEnumState, DailyRewardEnumState::NotClaimed)
                    << "reset on wrapping";
            }
        }

        // Both callbacks write into one list, which shows that the caller's onSuccess runs before
        // the subscribers of OnClaim.
        std::vector<std::string> order;
        const Engine::Subscription claimed =
            service->OnClaim().Subscribe([&order] { order.push_back("OnClaim"); });
        EXPECT_CALL(*analytics, LogDailyReward(AnalyticsClaim::normal, day));
        const Stock before = Now();
        service->GetReward(ClaimType::CommonClaim, [&order] { order.push_back("onSuccess"); });
        ExpectPaid(before, day, 1);
        EXPECT_EQ(order, (std::vector<std::string>{"onSuccess", "OnClaim"}));
        EXPECT_FALSE(service->IsReadyToClaim());
        EXPECT_EQ(Days()[static_cast<std::size_t>(day - 1)].RewardEnumState, DailyRewardEnumState::Claimed);
        // The time of the claim is stored as text, and the wait for the next step is measured from
        // it.
        EXPECT_EQ(Engine::PlayerPrefs::GetString(DailyRewardPrefs::RewardTimerKey), clock->Now().ToString());
        EXPECT_NEAR(service->GetRewardTimer().seconds, 86400.0F, 0.01F);
        claimedAt = clock->Now();

        // With no step ready, a second claim must do nothing. The stock is still compared with the
        // one before the first claim, so factor 1 means paid once in total.
        service->GetReward(ClaimType::CommonClaim, nullptr);
        ExpectPaid(before, day, 1);
        // Checked on every round, so each claim must have logged its own day exactly once, with
        // the refused second claim adding nothing.
        testing::Mock::VerifyAndClearExpectations(analytics.get());
    }
    // Ten characters of date, a space and eight of time make 19.
    EXPECT_EQ(Engine::PlayerPrefs::GetString(DailyRewardPrefs::RewardTimerKey).size(), 19U)
        << "dd.MM.yyyy HH:mm:ss";
}

TEST_F(Daily, ADoubleClaimPaysTwiceAndOnlyWhenItsAdvertGrantsTheReward) {
    service->TryOpenReward();
    // Claiming step 1 first puts the test on step 2 and leaves a stored claim time, which shows
    // below whether an unfinished double claim touches it.
    service->GetReward(ClaimType::CommonClaim, nullptr);
    clock->Set(start.AddDays(1).AddSeconds(1));
    service->TryOpenReward();
    const Stock before = Now();
    int succeeded = 0;
    service->GetReward(ClaimType::DoubleClaim, [&succeeded] { ++succeeded; });
    ASSERT_EQ(adverts.pending.size(), 1U);
    ExpectPaid(before, 2, 0);
    EXPECT_TRUE(service->IsReadyToClaim()) << "an advert closed early pays nothing and the step stays ready";
    // The stored time is still that of step 1: showing the advert doesn't start a new wait.
    EXPECT_FALSE(Engine::PlayerPrefs::GetString(DailyRewardPrefs::RewardTimerKey) == clock->Now().ToString());

    service->GetReward(ClaimType::DoubleClaim, [&succeeded] { ++succeeded; });
    // Exactly one log entry is expected for the two adverts, so the late grant below must not log
    // either.
    EXPECT_CALL(*analytics, LogDailyReward(AnalyticsClaim::rewarded, 2));
    // The second advert is granted first and claims the step. The first one's callback then finds
    // the step claimed, so readiness has to be checked when the reward is granted, not only when
    // the advert is shown.
    adverts.Grant(1);
    ExpectPaid(before, 2, 2);
    EXPECT_EQ(succeeded, 1);
    adverts.Grant(0);
    ExpectPaid(before, 2, 2);
    EXPECT_EQ(succeeded, 1) << "a late grant for a step already claimed pays nothing";
}

TEST_F(Daily, AClaimStoredInTheFutureWaitsADayAndOneThatDoesNotReadIsForgotten) {
    // The clock stands at 05.03.2026 10:00:00 throughout. A claim at 09:59:59 the day before is a
    // day and a second old and so due; one at 10:00:01 still lacks two seconds less than that, a
    // single second to a full day.
    const struct {
        const char* stored;
        bool hasTimer;
        bool due;
    } cases[] = {
        {"08.03.2026 10:00:00", true, false}, // three days ahead: the clock was set back
        {"04.03.2026 09:59:59", true, true},
        {"04.03.2026 10:00:01", true, false},
        {"yesterday", false, true},
    };
    DailyRewardPrefs prefs;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        Engine::PlayerPrefs::SetString(DailyRewardPrefs::RewardTimerKey, c.stored);
        const auto timer = prefs.GetRewardTimer();
        EXPECT_EQ(timer.hasTimer, c.hasTimer);
        // No wait may exceed a day. Counted plainly, a claim three days ahead would keep the
        // player waiting four days.
        EXPECT_LE(timer.seconds, 86400.0F);
        EXPECT_EQ(prefs.IsNewDayToday(), c.due);
    }
    // The unreadable text is the last case, and reading it removed the key. Another case placed
    // after it would store the key again and break this check.
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey(DailyRewardPrefs::RewardTimerKey));
}

TEST_F(Daily, TheWindowOpensByItselfOnceFromTheThirdLevelAndFromTheLobbyWhenAStepIsDue) {
    // Level 3 comes twice: the first time opens the window and stores that it was shown, so
    // neither level 4 nor a second 3 opens it again.
    const struct {
        int level;
        bool opens;
    } wonLevels[] = {{1, false}, {2, false}, {3, true}, {4, false}, {3, false}};
    for (const auto& c : wonLevels) {
        SCOPED_TRACE(c.level);
        // Cleared for each level, so the line found below comes from this call.
        log.Clear();
        Progress().SetCurrentLevel(c.level);
        service->FirstOpenDailyWindow();
        EXPECT_TRUE(log.Contains("FirstOpenDailyWindow"));
        EXPECT_EQ(OpenedWindows(30), c.opens ? 1U : 0U);
    }
    EXPECT_EQ(Engine::PlayerPrefs::GetString(DailyRewardPrefs::FirstTimeShowKey), "shown");

    // After a level the lobby opens it only before its first showing; a due step is marked all the same.
    log.Clear();
    service->Routines().Start(service->OpenWindowFirstIfReadyToClaim());
    EXPECT_EQ(OpenedWindows(30), 0U);
    EXPECT_TRUE(service->IsReadyToClaim());

    // After start-up it opens whenever a step is due.
    service->Routines().Start(service->OpenWindowIfReadyToClaim());
    EXPECT_EQ(OpenedWindows(30), 1U);
    service->GetReward(ClaimType::CommonClaim, nullptr);
    service->Routines().Start(service->OpenWindowIfReadyToClaim());
    EXPECT_EQ(OpenedWindows(30), 0U) << "nothing is due a moment after a claim";
}

TEST_F(Daily, AFreshInstallOpensTheWindowAfterALevelWhenAStepIsDue) {
    // The second argument is what a missing key reads as, so this holds on a fresh install where
    // nothing has been stored.
    EXPECT_EQ(Engine::PlayerPrefs::GetString(DailyRewardPrefs::FirstTimeShowKey, "notShown"), "notShown");
    // This is the routine that opened nothing in the test above; here the first showing has not
    // been stored yet, so the window opens.
    service->Routines().Start(service->OpenWindowFirstIfReadyToClaim());
    EXPECT_EQ(OpenedWindows(30), 1U);
    EXPECT_EQ(Engine::PlayerPrefs::GetString(DailyRewardPrefs::FirstTimeShowKey), "shown");
}

} // namespace
