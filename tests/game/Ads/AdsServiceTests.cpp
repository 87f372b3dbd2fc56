/*
 * Runs the advert service against a fake network, with stepped frames as its clock. Start installs
 * the network, builds the service and completes the initialization; a test then loads, opens,
 * rewards or closes adverts by hand and steps, so that work posted to the main thread runs.
 * Outcomes are read from the fakes' counters, the recorded windows, the log and the payout count.
 * The service keeps pointers to the fixture's fakes, so it has to go before them.
 */
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "game/Ads/Admob/AdNetwork.h"
#include "game/Ads/AdsService.h"
#include "game/Ads/AdsShowCondition.h"
#include "game/AssetManagement/IAssets.h"
#include "game/Services/DataManagementService/IDatabaseProvideService.h"
#include "game/Services/FirebaseService/IAnalyticService.h"
#include "game/Services/FirebaseService/IInterstitialLogger.h"
#include "game/Tools/UpdateCaller.h"
#include "game/UIManagement/WaitingScreen/WaitingScreen.h"
#include "tests/game/Ads/FakeAdNetwork.h"
#include "tests/game/Ads/FakeDatabase.h"
#include "tests/game/UIManagement/WindowsFixture.h"

#include <algorithm>
#include <cmath>
#include <gmock/gmock.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace TestAds;
using Ads::AdsShowCondition;
using testing::ElementsAre;

// The analytics service as the advert code sees it: it only records the interstitials.
class RecordingAnalytics final : public Services::FirebaseService::IAnalyticService,
                                 public Services::FirebaseService::IInterstitialLogger {
public:
    void Initialization() override {}
    void LogStartLevel() override {}
    void LogFinishLevel() override {}
    void LogTutorialStep(std::string_view /*step*/) override {}
    void LogDailyReward(Services::FirebaseService::Helpers::ClaimType /*claimType*/, int /*day*/) override {}
    void LogGift(Services::FirebaseService::Helpers::ClaimType /*claimType*/) override {}
    void LogContinue() override {}
    void LogShopCoins() override {}
    void LogInterstitial(int time) override { interstitials.push_back(time); }

    std::vector<int> interstitials;
};

// The windows the advert code opens, by class, layer and payload; nothing is drawn.
class RecordingWindows final : public UIManagement::UIWindows::IWindowsService {
public:
    void Initialization() override {}
    void OpenInCurrentLayer(std::string_view window) override { Record("current", window, ""); }
    void OpenInCurrentLayer(std::string_view window,
                            UIManagement::UIWindows::WindowPayload payload) override {
        Record("current", window, payload.text);
    }
    void OpenInHigherLayer(std::string_view window) override { Record("higher", window, ""); }
    void OpenInHigherLayer(std::string_view window, UIManagement::UIWindows::WindowPayload payload) override {
        Record("higher", window, payload.text);
    }
    // Answers no even for a window already recorded in opened.
    [[nodiscard]] bool WasTheWindowOpen(std::string_view /*window*/) const override { return false; }
    [[nodiscard]] bool WasTheWindowOpen(std::string_view /*window*/,
                                        std::string_view /*payload*/) const override {
        return false;
    }
    // Records like the plain call, without a check for an earlier opening, so a repeated request
    // shows up as a second entry.
    void OnceOpenInCurrentLayer(std::string_view window,
                                UIManagement::UIWindows::WindowPayload payload) override {
        OpenInCurrentLayer(window, std::move(payload));
    }
    void OnceOpenInCurrentLayer(std::string_view window) override { OpenInCurrentLayer(window); }
    void CloseWindow(UIManagement::UIWindows::Windows::BaseWindow& /*window*/,
                     std::function<void()> /*onClosed*/) override {}
    void CloseTopmostWindow(std::function<void()> /*onClosed*/) override {}
    [[nodiscard]] Engine::Ref<UIManagement::UIWindows::Windows::BaseWindow> TopmostWindow() const override {
        return {};
    }
    void Cleanup() override {}
    [[nodiscard]] bool CanOpen() const override { return true; }
    Engine::Task<> WaitUntilCanOpen() override { co_return; }
    [[nodiscard]] bool IsLoad() const override { return true; }

    std::vector<std::string> opened;

private:
    // Joins the three parts with single spaces, the form that NoInternet and NoVideo are written
    // in. Without a payload the entry ends in a space.
    void Record(std::string_view layer, std::string_view window, std::string_view payload) {
        opened.push_back(std::string(layer) + " " + std::string(window) + " " + std::string(payload));
    }
};

constexpr const char* NoInternet = "higher UIManagement.GameWindows.ErrorWindow NO_INTERNET";
constexpr const char* NoVideo = "higher UIManagement.GameWindows.ErrorWindow NO_VIDEO";

// Members are destroyed in reverse order, so condition, which points at database, is declared
// after it. The recorders are members too, because the service and the registry are given them
// without ownership.
class Adverts : public TestWindows::WindowsTest {
protected:
    // The service goes first, while the network and the world it works with still exist. Taking
    // the network out afterwards keeps it from reaching the next test, and the base fixture ends
    // last.
    void TearDown() override {
        service.reset();
        Ads::AdNetwork::Install(nullptr);
        WindowsTest::TearDown();
    }

    // The advert service over the fake network, started as the start-up pass starts it; the network is ready.
    // realWindows: the game's window service, which has no error window yet.
    void Start(bool withAnalytics = true, bool realWindows = false) {
        // A rewarded request without a connection ends in an error window, so tests begin
        // connected and switch it off themselves.
        platform->SetInternetReachable(true);
        // Has to come before the service's Initialization, which hands its completion callback to
        // the installed network; CompleteInitialization below calls that callback.
        Ads::AdNetwork::Install(network);
        if (withAnalytics) {
            Registry().RegisterSingle<Services::FirebaseService::IAnalyticService>(analytics);
        } else {
            // The start-up registered the game's own; an empty one leaves the game without it again.
            Registry().RegisterSingle<Services::FirebaseService::IAnalyticService>(
                std::unique_ptr<RecordingAnalytics>());
        }
        service = std::make_unique<Ads::AdsService>(
            Tools::UpdateCaller::GetCoroutineRunner(), waitingScreen,
            realWindows ? windows
                        : Services::ServicePtr<UIManagement::UIWindows::IWindowsService>(&recordedWindows),
            Services::ServicePtr<Ads::IAdsShowCondition>(&condition));
        // As the start-up pass does, a failing step is caught and the game goes on.
        try {
            service->Initialization();
        } catch (const Services::ServiceNotRegistered& error) {
            // Kept for the test without analytics, which looks for the name of the absent service
            // in it.
            initializationError = error.what();
        }
        network->CompleteInitialization();
        Step();
        // Interstitial() and Rewarded() take the last element of these lists, so one advert of
        // both kinds must exist before a test goes on. A failed ASSERT leaves just this function;
        // a test that must stop as well wraps the call in ASSERT_NO_FATAL_FAILURE.
        ASSERT_EQ(network->rewardeds.size(), 1U);
        ASSERT_EQ(network->interstitials.size(), 1U);
    }

    // Counts 60 frames to the second: 0.2 s is 12 steps and 95.7 s is 5742. Rounding keeps a
    // product that falls just short of a whole number from losing a frame.
    void Seconds(double seconds) { Step(static_cast<int>(std::lround(seconds * 60.0))); }
    // The load is reported at once, and the step lets work that the report posted to the main
    // thread run before the test goes on.
    void LoadRewarded() {
        network->Rewarded().FinishLoad();
        Step();
    }
    void LoadInterstitial() {
        network->Interstitial().FinishLoad();
        Step();
    }
    // As at a level start from level 5 on, with the level-5 win window seen: the next decision is due.
    void MakeInterstitialDue() {
        // A count of 8 is one of the due starts, which run 5, 8, 11 and so on. The level is set
        // past 5 and the first-shown key is stored, since without that key no interstitial is due.
        database.progress.SetCurrentLevel(8);
        Engine::PlayerPrefs::SetInt(AdsShowCondition::FinishedGamesKey, 8);
        Engine::PlayerPrefs::SetInt(AdsShowCondition::FirstShownKey, 0);
    }
    [[nodiscard]] UIManagement::WaitingScreen::WaitingScreen* Waiting() {
        return World().FindObjectOfType<UIManagement::WaitingScreen::WaitingScreen>();
    }
    // Call it only while the waiting screen is open and its button active, which is from 2 s after
    // the request: the screen and the button are used without a null check. The tap goes in
    // through the platform at the button's place, and three frames let it take effect.
    void PressWaitingScreenClose() {
        Engine::Transform* button = Waiting()->GetTransform().Find("CloseButton");
        platform->InjectTap(dynamic_cast<Engine::RectTransform&>(*button).ScreenPosition());
        Step(3);
    }

    // Shared, because the installed network and the test use the same object.
    std::shared_ptr<FakeAdNetwork> network = std::make_shared<FakeAdNetwork>();
    RecordingAnalytics analytics;
    RecordingWindows recordedWindows;
    FakeDatabase database;
    AdsShowCondition condition{
        Services::ServicePtr<Services::DataManagementService::IGlobalDatabaseService>(&database)};
    std::unique_ptr<Ads::AdsService> service;
    std::string initializationError;
    int paid = 0;
    // The reward callback handed to ShowRewarded; paid therefore counts payouts, and a double
    // payment would show as 2.
    std::function<void()> pay = [this] { ++paid; };
};

TEST_F(Adverts, AnInterstitialShowsOnlyWhenDueAndLoadedAndTheCallerAlwaysGoesOn) {
    Start();
    struct Case {
        const char* name;
        bool due;
        bool loaded;
        bool rewardedBefore;
        bool shown;
    };
    // In this order: the shown advert is replaced by one still loading.
    for (const Case c :
         {Case{"due and loaded", true, true, false, true}, Case{"not loaded", true, false, false, false},
          Case{"not due", false, true, false, false},
          Case{"after a rewarded payout", true, true, true, false}}) {
        SCOPED_TRACE(c.name);
        // Without the count no interstitial is due. The level and the first-shown key stay from
        // earlier cases, so the missing count alone makes the "not due" case.
        Engine::PlayerPrefs::DeleteKey(AdsShowCondition::FinishedGamesKey);
        if (c.due) {
            MakeInterstitialDue();
        }
        // The advert loaded for "not due" was not shown and is still ready in the last case, so it
        // is not reported as loaded twice.
        if (c.loaded && !network->Interstitial().loaded) {
            LoadInterstitial();
        }
        // The reward is paid in the step, so the step has to come before the interstitial is asked
        // for; the payout is what makes the service skip that decision.
        if (c.rewardedBefore) {
            LoadRewarded();
            service->ShowRewarded(pay);
            network->Rewarded().EarnReward();
            network->Rewarded().Close();
            Step();
        }
        // Compared as a difference, because an advert refused in one case is the same object in
        // the next.
        const int shows = network->Interstitial().shows;
        int closed = 0;
        service->ShowInterstitial([&closed] { ++closed; });
        EXPECT_EQ(network->Interstitial().shows - shows, c.shown ? 1 : 0);
        if (c.shown) {
            EXPECT_EQ(closed, 0) << "the caller waits for the advert";
            network->Interstitial().Open();
            network->Interstitial().Close();
            Step();
        }
        // Where nothing was shown no frame has passed since the call, so the callback must have
        // run inside ShowInterstitial. After a shown advert it runs once the advert has closed.
        EXPECT_EQ(closed, 1);
    }
}

TEST_F(Adverts, WithoutAConnectionARewardedRequestOpensTheNoInternetErrorAndNoWaitingScreen) {
    Start();
    // With an advert ready, the lost connection is the one thing that can keep it from showing.
    LoadRewarded();
    platform->SetInternetReachable(false);
    service->ShowRewarded(pay);
    Step();
    EXPECT_THAT(recordedWindows.opened, ElementsAre(NoInternet));
    EXPECT_FALSE(waitingScreen->IsOpen());
    EXPECT_EQ(network->Rewarded().shows, 0);
    EXPECT_EQ(paid, 0);
}

TEST_F(Adverts, ALoadedRewardedAdvertShowsAtOnceAndPaysWhenEarned) {
    Start();
    LoadRewarded();
    service->ShowRewarded(pay);
    // No frame has passed since the request: a loaded advert is shown within the call itself,
    // without the waiting screen.
    EXPECT_FALSE(waitingScreen->IsOpen());
    EXPECT_EQ(network->Rewarded().shows, 1);
    network->Rewarded().Open();
    network->Rewarded().EarnReward();
    // EarnReward has already raised its event, but the payout waits in the main-thread queue until
    // the next step.
    EXPECT_EQ(paid, 0) << "paid on the main thread";
    Step();
    EXPECT_EQ(paid, 1);
    EXPECT_TRUE(log.Contains("Rewarded!"));
    EXPECT_TRUE(log.Contains("SendRewardedAdShownEvent"));
    EXPECT_TRUE(log.Contains("SendRewardedWatchedEvent "));
    EXPECT_TRUE(recordedWindows.opened.empty());
}

TEST_F(Adverts, AnAdvertThatLoadsThreeSecondsAfterTheRequestEndsTheWaitAndShows) {
    Start();
    service->ShowRewarded(pay);
    ASSERT_TRUE(waitingScreen->IsOpen());
    Engine::GameObject& close = Waiting()->GetTransform().Find("CloseButton")->GetGameObject();
    // The waits add up to the moment of loading: 1.9 + 0.2 + 0.9 = 3.0 s. The first two lie on
    // either side of the 2 s at which the close button appears.
    Seconds(1.9);
    EXPECT_FALSE(close.ActiveSelf());
    Seconds(0.2);
    EXPECT_TRUE(close.ActiveSelf()) << "the player may stop waiting after 2 s";
    Seconds(0.9);
    EXPECT_EQ(network->Rewarded().shows, 0);
    network->Rewarded().FinishLoad(); // 3 s after the request
    Step(2);
    EXPECT_FALSE(waitingScreen->IsOpen());
    EXPECT_EQ(network->Rewarded().shows, 1);
    network->Rewarded().EarnReward();
    Step();
    EXPECT_EQ(paid, 1);
    // Runs past the 10 s limit of the original request, so a timeout still counting would open its
    // error here.
    Seconds(10.0);
    EXPECT_TRUE(recordedWindows.opened.empty()) << "no error once the advert has shown";
}

TEST_F(Adverts, TenSecondsWithoutAnAdvertOpenTheNoVideoErrorAndEndTheWait) {
    Start();
    service->ShowRewarded(pay);
    // 9.9 s and then 0.2 s more put the 10 s limit between the two checks.
    Seconds(9.9);
    EXPECT_TRUE(waitingScreen->IsOpen());
    EXPECT_TRUE(recordedWindows.opened.empty());
    Seconds(0.2);
    EXPECT_FALSE(waitingScreen->IsOpen());
    EXPECT_THAT(recordedWindows.opened, ElementsAre(NoVideo));
    // An advert that becomes ready after the timeout must not start by itself, since the player is
    // no longer waiting for it.
    LoadRewarded();
    Seconds(1.0);
    EXPECT_EQ(network->Rewarded().shows, 0) << "the request has ended: an advert loading later is not shown";
    EXPECT_EQ(paid, 0);
}

TEST_F(Adverts, UntilTheErrorWindowExistsTheLogSaysSoAndTheGameGoesOn) {
    // The second argument picks the real window service. It has no template for the error window,
    // so the timeout leads to a log line instead of a recorded opening.
    Start(true, true);
    service->ShowRewarded(pay);
    Seconds(10.1);
    EXPECT_TRUE(log.Contains("No window template of the class UIManagement.GameWindows.ErrorWindow"));
    EXPECT_FALSE(waitingScreen->IsOpen());
    // A lock left behind would keep the player from going on, even with the waiting screen gone.
    EXPECT_FALSE(locker->IsLocked());
    LoadRewarded();
    service->ShowRewarded(pay);
    network->Rewarded().EarnReward();
    Step();
    EXPECT_EQ(paid, 1) << "the next request works as ever";
}

TEST_F(Adverts, ThePlayerClosingTheWaitingScreenEndsTheWaitWithoutAnError) {
    Start();
    service->ShowRewarded(pay);
    // Just past the 2 s after which the close button can be pressed.
    Seconds(2.1);
    PressWaitingScreenClose();
    EXPECT_FALSE(waitingScreen->IsOpen());
    LoadRewarded();
    // Passes the 10 s limit as well, so neither the late advert nor the old timeout may act on the
    // cancelled request.
    Seconds(10.0);
    EXPECT_EQ(network->Rewarded().shows, 0);
    EXPECT_TRUE(recordedWindows.opened.empty());
}

TEST_F(Adverts, ARewardedAdvertClosedEarlyPaysNothingAndTheNextOneLoads) {
    Start();
    LoadRewarded();
    // The interstitial is made due and loaded beforehand, so that a wrongly applied skip would be
    // the one reason for it not to show.
    MakeInterstitialDue();
    LoadInterstitial();
    service->ShowRewarded(pay);
    network->Rewarded().Open();
    network->Rewarded().Close();
    Step();
    EXPECT_EQ(paid, 0);
    EXPECT_FALSE(log.Contains("Rewarded!"));
    // Closing the first rewarded advert made the service ask the network for a second.
    EXPECT_EQ(network->rewardeds.size(), 2U);
    service->ShowInterstitial({});
    EXPECT_EQ(network->Interstitial().shows, 1) << "an unpaid advert does not skip the interstitial";
}

TEST_F(Adverts, OpenedInterstitialsReachAnalyticsWithTheWholeSecondsSinceThePreviousOne) {
    Start();
    // The first interstitial has none before it and reports 0. Between the two openings lie 5742
    // frames and two single steps, 5744 / 60 = 95.73 s, which is cut to 95 and not rounded to 96.
    for (const double wait : {0.0, 95.7}) {
        Seconds(wait);
        MakeInterstitialDue();
        LoadInterstitial();
        service->ShowInterstitial({});
        network->Interstitial().Open();
        network->Interstitial().Close();
        Step();
    }
    EXPECT_THAT(analytics.interstitials, ElementsAre(0, 95));
    EXPECT_TRUE(log.Contains("SendInterstitialShownEvent, timePassedFromLastShown 95"));
}

TEST_F(Adverts, WithoutAnAnalyticsServiceTheAdvertsStillWork) {
    // Initialization throws on the missing analytics, yet Start still demands one advert of both
    // kinds, so the network has to be set up in spite of the error.
    ASSERT_NO_FATAL_FAILURE(Start(false));
    EXPECT_NE(initializationError.find("IAnalyticService is not registered"), std::string::npos);
    LoadRewarded();
    service->ShowRewarded(pay);
    network->Rewarded().EarnReward();
    Step();
    EXPECT_EQ(paid, 1);
}

TEST_F(Adverts, TheAdvertServicesAreRegisteredInTheirPlaceOfTheStartUpOrder) {
    // Start is not called here: the entries are those that the fixture's own start-up registered,
    // in their order.
    const auto& entries = Registry().Entries();
    // Gives the position of a service in the registry. A name that is not found gives the number
    // of entries, which is why condition is checked against the size first.
    const auto at = [&entries](std::string_view name) {
        return std::find_if(entries.begin(), entries.end(),
                            [name](const auto& e) { return e.fullName == name; }) -
               entries.begin();
    };
    const auto condition = at(Ads::IAdsShowCondition::FullName);
    ASSERT_LT(condition, static_cast<std::ptrdiff_t>(entries.size()));
    EXPECT_EQ(at(Ads::IGlobalAdService::FullName), condition + 1);
    EXPECT_LT(at(AssetManagement::IAssets::FullName), condition);
    EXPECT_GT(at(Services::DataManagementService::IDatabaseProvideService::FullName), condition + 1);
}

} // namespace
