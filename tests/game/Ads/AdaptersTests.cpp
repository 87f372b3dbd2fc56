/*
 * Drives the AdMob adapters against a fake ad network and counts what comes out of them: events,
 * rewards, close actions and new load requests. A test starts an adapter, plays the network's part
 * by finishing, failing, opening or closing the fake advert, then steps frames, because the
 * adapters hold network callbacks back until the next frame. Checks placed before a step therefore
 * show that nothing has arrived yet, and those after it show the result. Timeouts and retries are
 * measured in stepped frames, not in real time.
 */
#include "game/Ads/Admob/AdmobAdsConfig.h"
#include "game/Ads/Admob/AdmobAdsInitializer.h"
#include "game/Ads/Admob/AdmobInterstitialAdService.h"
#include "game/Ads/Admob/AdmobRewardedAdCoreService.h"
#include "game/Ads/Admob/AdmobRewardedInterstitialAdService.h"
#include "game/Tools/UpdateCaller.h"
#include "tests/game/Ads/FakeAdNetwork.h"
#include "tests/support/HeadlessApp.h"

#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace TestAds;
using Ads::AdmobAdsConfig;

// Holds what the tests share: one fake network, which the test and its adapters both use, and a
// default configuration, from which the unit ids checked below come.
class Adapters : public TestSupport::HeadlessAppTest {
protected:
    // Turns seconds into frames at 60 per second. Rounding matters because a product such as 19.9
    // * 60 may land just under 1194, and a plain cast would then lose a frame.
    void Seconds(double seconds) { Step(static_cast<int>(std::lround(seconds * 60.0))); }
    Infrastructure::ICoroutineRunner& Runner() { return Tools::UpdateCaller::GetCoroutineRunner(); }

    std::shared_ptr<FakeAdNetwork> network = std::make_shared<FakeAdNetwork>();
    AdmobAdsConfig config;
};

TEST_F(Adapters, TheNetworksCallbacksReachTheGameOnlyInTheNextFrame) {
    Ads::AdmobRewardedAdCoreService rewarded(Runner(), network, config);
    int loaded = 0;
    const auto subscription = rewarded.RewardedAdLoaded().Subscribe([&loaded] { ++loaded; });
    rewarded.Initialize();
    EXPECT_EQ(network->Rewarded().unitId, "house/rewarded");
    network->Rewarded().FinishLoad();
    // No frame has run since the load finished, so a count above 0 here would mean the event was
    // raised inside the network's own call.
    EXPECT_EQ(loaded, 0) << "the network's thread never reaches into the game";
    Step();
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(rewarded.RewardedVideoReady());
}

TEST_F(Adapters, AFailedLoadIsRetriedEveryTwentySecondsUntilOneLoads) {
    Ads::AdmobInterstitialAdService interstitial(Runner(), network, config);
    interstitial.Initialize();
    for (int attempt = 1; attempt <= 3; ++attempt) {
        SCOPED_TRACE(attempt);
        ASSERT_EQ(network->interstitials.size(), static_cast<std::size_t>(attempt));
        // A retry makes a new advert and loads it once, instead of loading the failed one again,
        // so the number of adverts equals the number of attempts.
        EXPECT_EQ(network->Interstitial().loads, 1);
        network->Interstitial().FailLoad();
        Step();
        EXPECT_TRUE(interstitial.RetryPending());
        // The wait is bracketed: 19.9 s is 1194 frames, short of the 1200 that make 20 s, and the
        // next 0.2 s adds 12 to reach 1206.
        Seconds(19.9);
        EXPECT_EQ(network->interstitials.size(), static_cast<std::size_t>(attempt)) << "too early";
        Seconds(0.2);
        EXPECT_TRUE(network->interstitials[attempt - 1]->destroyed) << "the failed advert is destroyed first";
    }
    // The network is back: the retry's load succeeds, and no retry is left pending.
    network->Interstitial().FinishLoad();
    Step();
    EXPECT_FALSE(interstitial.RetryPending());
    Seconds(40.0);
    // Three failed adverts plus the one that loaded make 4. The 40 s just stepped span two retry
    // periods, so a retry left running would have added more.
    EXPECT_EQ(network->interstitials.size(), 4U);
    EXPECT_TRUE(interstitial.InterstitialAdReady());
}

TEST_F(Adapters, AClosedInterstitialRunsItsCloseActionOnceAndIsNotReadyUntilItsReplacementLoads) {
    Ads::AdmobInterstitialAdService interstitial(Runner(), network, config);
    int opened = 0;
    int openEvents = 0;
    int closed = 0;
    const auto subscription = interstitial.InterstitialAdOpen().Subscribe([&] { ++openEvents; });
    interstitial.Initialize();
    network->Interstitial().FinishLoad();
    Step();
    interstitial.Show([&] { ++opened; }, [&] { ++closed; });
    // The reference is taken now because closing brings a replacement, after which Interstitial()
    // gives the new advert.
    FakeInterstitialAd& shown = network->Interstitial();
    EXPECT_EQ(shown.shows, 1);
    shown.Open();
    Step();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(openEvents, 1);
    Seconds(10.0); // a long look at the advert is no failure
    shown.Close();
    shown.Close(); // a network that reports twice
    // Both closes are waiting when this frame runs, so the second must be dropped even though it
    // arrived before the first was handled.
    Step();
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(shown.destroyed);
    ASSERT_EQ(network->interstitials.size(), 2U);
    EXPECT_FALSE(interstitial.InterstitialAdReady());
    network->Interstitial().FinishLoad();
    Step();
    EXPECT_TRUE(interstitial.InterstitialAdReady());
}

TEST_F(Adapters, AnInterstitialThatNeverOpensStillRunsItsCloseAction) {
    Ads::AdmobInterstitialAdService interstitial(Runner(), network, config);
    int closed = 0;
    interstitial.Initialize();
    network->Interstitial().FinishLoad();
    Step();
    interstitial.Show({}, [&] { ++closed; });
    // The checks sit 0.1 s on either side of the timeout, so they follow the constant if it
    // changes.
    Seconds(Ads::AdmobInterstitialAdService::PresentTimeout - 0.1);
    EXPECT_EQ(closed, 0);
    Seconds(0.2);
    EXPECT_EQ(closed, 1) << "the caller goes on";
    EXPECT_TRUE(log.Contains("The interstitial advert did not open"));
    EXPECT_EQ(network->interstitials.size(), 2U) << "the advert that failed is replaced";
    // Should it open and close after all, the caller has already gone on.
    network->interstitials[0]->Open();
    network->interstitials[0]->Close();
    Step();
    // The close action already ran at the timeout, so the late close must not run it a second
    // time.
    EXPECT_EQ(closed, 1);
}

TEST_F(Adapters, ARewardedAdvertPaysOncePerShowAndNothingWhenClosedEarly) {
    Ads::AdmobRewardedAdCoreService rewarded(Runner(), network, config);
    int paid = 0;
    int watched = 0;
    int shown = 0;
    // Declared after the counters and the adapter, so the subscriptions are destroyed before the
    // things they refer to.
    const std::array subscriptions{rewarded.RewardedAdWatchedCompletely().Subscribe([&] { ++watched; }),
                                   rewarded.RewardedAdShown().Subscribe([&] { ++shown; })};
    rewarded.Initialize();

    // Closed before the reward: nothing is paid, and a new advert loads.
    network->Rewarded().FinishLoad();
    Step();
    rewarded.Show([&] { ++paid; });
    network->Rewarded().Open();
    network->Rewarded().Close();
    Step();
    // An advert closed early still counts as shown, though it pays nothing.
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(paid, 0);
    ASSERT_EQ(network->rewardeds.size(), 2U) << "a closed advert is replaced";
    EXPECT_FALSE(rewarded.RewardedVideoReady());

    // Watched: paid once, however often the network says so.
    network->Rewarded().FinishLoad();
    Step();
    rewarded.Show([&] { ++paid; });
    FakeRewardedAd& second = network->Rewarded();
    second.Open();
    second.EarnReward();
    second.EarnReward();
    second.Close();
    Step();
    EXPECT_EQ(paid, 1);
    // Checked after both shows, so 1 also proves that the advert closed early was not counted as
    // watched.
    EXPECT_EQ(watched, 1);
    // A late report of the replaced advert reaches nothing.
    second.EarnReward();
    Step();
    EXPECT_EQ(paid, 1);
}

TEST_F(Adapters, CallbacksInFlightWhenTheAdapterGoesReachNothing) {
    auto rewarded = std::make_unique<Ads::AdmobRewardedAdCoreService>(Runner(), network, config);
    rewarded->Initialize();
    // This copy keeps the advert alive once the adapter is gone, so its events and destroyed flag
    // can still be read.
    const std::shared_ptr<FakeRewardedAd> ad = network->rewardeds.back();
    ad->FailLoad(); // handed to the main thread, not yet run
    rewarded.reset();
    EXPECT_EQ(ad->loadedEvent.Count() + ad->failedEvent.Count() + ad->earnedEvent.Count(), 0U)
        << "the adapter left no subscription behind";
    EXPECT_TRUE(ad->destroyed);
    // Longer than the 20 s retry wait, so a retry started by the pending failure would show up as
    // a second advert.
    Seconds(25.0);
    EXPECT_EQ(network->rewardeds.size(), 1U) << "no retry of an adapter that is gone";
}

TEST_F(Adapters, TheRewardedInterstitialIsHandedOverLoadedAndPaysOnMainThreadOnce) {
    Ads::AdmobRewardedInterstitialAdService adapter(Runner(), network, config);
    int loaded = 0;
    int opened = 0;
    int shown = 0;
    int closed = 0;
    const std::array subscriptions{adapter.RewardedInterstitialAdLoaded().Subscribe([&] { ++loaded; }),
                                   adapter.RewardedInterstitialAdOpen().Subscribe([&] { ++opened; }),
                                   adapter.RewardedInterstitialAdShown().Subscribe([&] { ++shown; }),
                                   adapter.RewardedInterstitialAdClose().Subscribe([&] { ++closed; })};
    adapter.Initialize();
    ASSERT_EQ(network->rewardedInterstitialLoads.size(), 1U);
    EXPECT_EQ(network->rewardedInterstitialUnits.back(), "house/rewarded-interstitial");
    // This kind of advert loads through a single callback: a null advert with an error reports
    // failure, and an advert with no error reports success.
    network->rewardedInterstitialLoads.back()(nullptr, AdError{AdErrorCode::NoFill, "No fill"});
    Step();
    EXPECT_FALSE(adapter.RewardedInterstitialVideoReady());
    Seconds(20.1);
    ASSERT_EQ(network->rewardedInterstitialLoads.size(), 2U) << "retried after 20 s";

    const auto ad = std::make_shared<FakeRewardedInterstitialAd>();
    network->rewardedInterstitialLoads.back()(ad, std::nullopt);
    EXPECT_FALSE(adapter.RewardedInterstitialVideoReady()) << "handed over on the main thread";
    Step();
    EXPECT_TRUE(adapter.RewardedInterstitialVideoReady());
    EXPECT_EQ(loaded, 1);

    int paid = 0;
    adapter.Show([&] { ++paid; });
    // Counted with no frame in between and before the network reports presenting, so Show itself
    // raises the open event.
    EXPECT_EQ(opened, 1);
    ad->didPresent.Raise();
    ad->earned(AdReward{});
    ad->earned(AdReward{});
    EXPECT_EQ(paid, 0) << "the reward waits for the main thread";
    ad->didDismiss.Raise();
    // The presentation, both rewards and the dismissal are all delivered by this one frame, and
    // the reward must still be paid once.
    Step();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(ad->destroyed);
    // The third load is requested in the frame that handles the dismissal, since the 20 s wait
    // applies to failed loads.
    EXPECT_EQ(network->rewardedInterstitialLoads.size(), 3U) << "a dismissed advert is replaced";
    EXPECT_TRUE(log.Contains("Rewarded interstitial ad has presented."));
    EXPECT_TRUE(log.Contains("Rewarded interstitial ad has dismissed presentation."));
}

TEST_F(Adapters, TheInitializerStartsTheAdaptersInOrderOnceTheNetworkIsReady) {
    const AdmobAdsConfig withDevices =
        AdmobAdsConfig::Parse(R"({"testDevicesIDAsset": "Ads/TestDevices"})", "test");
    Ads::AdmobRewardedAdCoreService rewarded(Runner(), network, withDevices);
    Ads::AdmobInterstitialAdService interstitial(Runner(), network, withDevices);
    Ads::AdmobAdsInitializer initializer(network, withDevices);
    const std::array<Ads::IAdService*, 2> services{&rewarded, &interstitial};
    initializer.Initialize(services);
    EXPECT_TRUE(network->pausesOniOS);
    // An assertion that stops the test, because the next line dereferences the configuration.
    ASSERT_TRUE(network->requestConfiguration);
    EXPECT_EQ(network->requestConfiguration->testDeviceIds, withDevices.TestDevicesIDs());
    // Initialize has returned, but the services are not started until the network reports
    // completion and one more frame has run.
    EXPECT_TRUE(network->rewardeds.empty() && network->interstitials.empty()) << "nothing loads before";
    network->CompleteInitialization();
    EXPECT_TRUE(network->rewardeds.empty()) << "the completion is brought to the main thread";
    Step();
    EXPECT_EQ(network->rewardeds.size(), 1U);
    EXPECT_EQ(network->interstitials.size(), 1U);
}

} // namespace
