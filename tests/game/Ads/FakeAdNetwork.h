/*
 * Stands in for an advert network by counting calls and keeping callbacks, without doing anything
 * on its own. The code under test calls Initialize and creates adverts; the test then finishes the
 * initialization and raises the events through the newest advert. The lists share ownership with
 * the code under test, so an advert can still be inspected after the service has let go of it.
 */
#pragma once

#include "engine/app/App.h"
#include "engine/services/ads/IAdNetworkClient.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// An ad network client that the test drives: it raises what a network would report, when the test says so and
// on the test's thread (standing in for the network's own), and hands main-thread work to the app's queue.
namespace TestAds {

using namespace Engine::AdNetwork;

// What every fake advert records and can be told to report.
template <class Interface>
class FakeAd : public Interface {
public:
    explicit FakeAd(std::string unit) : unitId(std::move(unit)) {}

    AdEvent<>& OnAdLoaded() override { return loadedEvent; }
    AdEvent<AdError>& OnAdFailedToLoad() override { return failedEvent; }
    AdEvent<>& OnAdOpening() override { return openingEvent; }
    AdEvent<>& OnAdClosed() override { return closedEvent; }

    // Counts the request and nothing more; the advert stays unloaded until the test calls
    // FinishLoad or FailLoad.
    void LoadAd(const AdRequest& /*request*/) override { ++loads; }
    // A destroyed advert does not count as loaded, even if its load finishes later.
    [[nodiscard]] bool IsLoaded() const override { return loaded && !destroyed; }
    // Raises no opening event: the test follows with Open when it wants one reported.
    void Show() override { ++shows; }
    void Destroy() override { destroyed = true; }

    void FinishLoad() {
        // Set before the event, so that a handler that asks IsLoaded or shows the advert right
        // away finds it ready.
        loaded = true;
        loadedEvent.Raise();
    }
    void FailLoad() { failedEvent.Raise(AdError{AdErrorCode::NoFill, "No fill"}); }
    void Open() { openingEvent.Raise(); }
    void Close() {
        // A shown advert is used up. The flag falls before the event, so a handler does not find
        // the old advert still ready.
        loaded = false;
        closedEvent.Raise();
    }

    std::string unitId;
    int loads = 0;
    int shows = 0;
    bool loaded = false;
    bool destroyed = false;
    AdEvent<> loadedEvent;
    AdEvent<AdError> failedEvent;
    AdEvent<> openingEvent;
    AdEvent<> closedEvent;
};

using FakeInterstitialAd = FakeAd<IInterstitialAd>;

class FakeRewardedAd final : public FakeAd<IRewardedAd> {
public:
    using FakeAd::FakeAd;
    AdEvent<AdReward>& OnUserEarnedReward() override { return earnedEvent; }
    // Separate from Close, so a test can close an advert without a reward or earn one without
    // closing.
    void EarnReward() { earnedEvent.Raise(AdReward{"reward", 1.0}); }
    AdEvent<AdReward> earnedEvent;
};

// Does not build on FakeAd because its interface has no load or ready state: it arrives loaded
// through a callback and reports presenting, dismissing and payment instead.
class FakeRewardedInterstitialAd final : public IRewardedInterstitialAd {
public:
    AdEvent<AdError>& OnAdFailedToPresentFullScreenContent() override { return failedToPresent; }
    AdEvent<>& OnAdDidPresentFullScreenContent() override { return didPresent; }
    AdEvent<>& OnAdDidDismissFullScreenContent() override { return didDismiss; }
    AdEvent<AdValue>& OnPaidEvent() override { return paid; }
    void Show(std::function<void(const AdReward&)> userEarnedReward) override {
        ++shows;
        // Kept for the test to call; showing alone earns nothing.
        earned = std::move(userEarnedReward);
    }
    void Destroy() override { destroyed = true; }

    int shows = 0;
    bool destroyed = false;
    std::function<void(const AdReward&)> earned;
    AdEvent<AdError> failedToPresent;
    AdEvent<> didPresent;
    AdEvent<> didDismiss;
    AdEvent<AdValue> paid;
};

class FakeAdNetwork final : public IAdNetworkClient {
public:
    // Holds the callback back, so the test decides when the network becomes ready.
    void Initialize(InitializationComplete onComplete) override { initialization = std::move(onComplete); }
    void SetRequestConfiguration(RequestConfiguration configuration) override {
        requestConfiguration = std::move(configuration);
    }
    void SetiOSAppPauseOnBackground(bool pause) override { pausesOniOS = pause; }
    [[nodiscard]] AdRequest BuildAdRequest() const override { return {}; }
    [[nodiscard]] std::shared_ptr<IInterstitialAd> CreateInterstitialAd(std::string_view unitId) override {
        // The list keeps the concrete type for the test, while the caller gets the same object
        // through its interface.
        interstitials.push_back(std::make_shared<FakeInterstitialAd>(std::string(unitId)));
        return interstitials.back();
    }
    [[nodiscard]] std::shared_ptr<IRewardedAd> CreateRewardedAd(std::string_view unitId) override {
        rewardeds.push_back(std::make_shared<FakeRewardedAd>(std::string(unitId)));
        return rewardeds.back();
    }
    void LoadRewardedInterstitialAd(std::string_view unitId, const AdRequest& /*request*/,
                                    RewardedInterstitialLoaded onLoaded) override {
        // The unit and its callback go to the same index of the two lists, and no advert is
        // delivered until the test calls the callback.
        rewardedInterstitialUnits.emplace_back(unitId);
        rewardedInterstitialLoads.push_back(std::move(onLoaded));
    }
    void RunOnMainThread(std::function<void()> action) override {
        // Needs a running app. The action waits in its queue until a later frame, which is why
        // tests step after raising an event.
        Engine::App::Current().MainThread()->Post(std::move(action));
    }

    // Initialize must have been called first: an empty std::function throws when called.
    void CompleteInitialization() const { initialization(InitializationStatus{true, "fake"}); }
    // The newest advert, so the answer changes once a replacement is created. The list must not be
    // empty.
    [[nodiscard]] FakeInterstitialAd& Interstitial() const { return *interstitials.back(); }
    [[nodiscard]] FakeRewardedAd& Rewarded() const { return *rewardeds.back(); }

    InitializationComplete initialization;
    // Empty until a configuration is set, which tells "not set" from a default one.
    std::optional<RequestConfiguration> requestConfiguration;
    bool pausesOniOS = false;
    std::vector<std::shared_ptr<FakeInterstitialAd>> interstitials;
    std::vector<std::shared_ptr<FakeRewardedAd>> rewardeds;
    std::vector<std::string> rewardedInterstitialUnits;
    std::vector<RewardedInterstitialLoaded> rewardedInterstitialLoads;
};

} // namespace TestAds
