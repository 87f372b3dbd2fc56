/*
 * Drives the house advert network in a headless app, with a fake presenter in place of real pages.
 * A test creates an advert, starts a load, steps time past the latency, shows the advert and then
 * fires the page's events by hand through the presenter. What the advert reports is collected in
 * order and compared as text. Rates of 0 and 1 in the settings make the outcomes certain, and the
 * last tests cover how those settings are read and overridden.
 */
#include "engine/services/ads/HouseAdNetwork.h"
#include "tests/support/HeadlessApp.h"

#include <array>
#include <atomic>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace Engine::AdNetwork;

// Keeps the pages it is asked to show and their events, for the test to end them.
class FakePresenter final : public IHouseAdPresenter {
public:
    // Entries with the same index in pages and shown belong together, so a test can check a page
    // and then end that very page through its events.
    bool Present(const HouseAdPage& page, HouseAdPageEvents events) override {
        pages.push_back(page);
        shown.push_back(std::move(events));
        return accept;
    }
    std::vector<HouseAdPage> pages;
    std::vector<HouseAdPageEvents> shown;
    bool accept = true;
};

// What an advert's events said, on which thread, in order.
struct Reports {
    // Callbacks may come from the network's own thread, hence the lock. The flag is only ever
    // raised: a single report on the main thread is enough to set it for good.
    void Add(std::string what) {
        const std::scoped_lock lock(mutex);
        lines.push_back(std::move(what));
        if (std::this_thread::get_id() == mainThread) {
            onMainThread = true;
        }
    }
    [[nodiscard]] std::vector<std::string> Lines() {
        const std::scoped_lock lock(mutex);
        return lines;
    }
    std::mutex mutex;
    std::vector<std::string> lines;
    // Taken when the fixture is built, which happens on the thread that runs the test and steps
    // the app.
    std::thread::id mainThread = std::this_thread::get_id();
    bool onMainThread = false;
};

class HouseNetwork : public TestSupport::HeadlessAppTest {
protected:
    void Make(HouseAdNetworkSettings settings = {}) {
        network = HouseAdNetwork::Create(settings, presenter, *app);
    }
    // Counts a step as a sixtieth of a second, so 1.9 seconds are 114 steps. Rounding matters
    // because a product such as 1.1 * 60 may land just below the whole number, and a plain cast
    // would then lose a step.
    void Seconds(double seconds) { Step(static_cast<int>(std::lround(seconds * 60.0))); }

    // A template because interstitial and rewarded adverts are separate types that offer the same
    // four events. The caller keeps the returned subscriptions in a local for as long as it wants
    // reports.
    template <class Ad>
    std::vector<Engine::Subscription> Watch(Ad& ad) {
        std::vector<Engine::Subscription> s;
        s.push_back(ad.OnAdLoaded().Subscribe([this] { reports.Add("loaded"); }));
        s.push_back(ad.OnAdFailedToLoad().Subscribe([this](const AdError& e) {
            // Gives lines such as "failed 3 No fill", the error's code as a number and then its
            // message.
            reports.Add("failed " + std::to_string(static_cast<int>(e.code)) + " " + e.message);
        }));
        s.push_back(ad.OnAdOpening().Subscribe([this] { reports.Add("opening"); }));
        s.push_back(ad.OnAdClosed().Subscribe([this] { reports.Add("closed"); }));
        return s;
    }

    std::shared_ptr<FakePresenter> presenter = std::make_shared<FakePresenter>();
    std::shared_ptr<HouseAdNetwork> network;
    Reports reports;
};

TEST_F(HouseNetwork, LoadsAreDecidedOnTheNetworksThreadAfterTheirLatency) {
    struct Case {
        const char* name;
        double fillRate;
        double loadFailureRate;
        std::string unit;
        std::string report;
    };
    // The network failure case keeps a fill rate of 1, so it shows that a failed load wins over an
    // available advert. The last case has the same rates as the first and differs only in its
    // unit, which is not one of the house's.
    for (const Case& c :
         {Case{"fill", 1.0, 0.0, "house/interstitial", "loaded"},
          Case{"no fill", 0.0, 0.0, "house/interstitial", "failed 3 No fill"},
          Case{"network failure", 1.0, 1.0, "house/interstitial", "failed 2 Network error"},
          Case{"someone else's unit", 1.0, 0.0, "ca-app-pub-1/2", "failed 1 Invalid request"}}) {
        SCOPED_TRACE(c.name);
        HouseAdNetworkSettings settings;
        settings.fillRate = c.fillRate;
        settings.loadFailureRate = c.loadFailureRate;
        settings.loadLatency = 2.0;
        Make(settings);
        // The reports belong to the fixture and outlive a round of the loop, so the lines of the
        // case before have to go.
        reports.lines.clear();
        const auto ad = network->CreateInterstitialAd(c.unit);
        const auto watching = Watch(*ad);
        ad->LoadAd(network->BuildAdRequest());
        Seconds(1.9);
        EXPECT_TRUE(reports.Lines().empty()) << "decided only after the latency";
        // Together with the 1.9 seconds before, this makes 2.1, just past the latency of 2.
        Seconds(0.2);
        ASSERT_EQ(reports.Lines().size(), 1U);
        // Compares only the beginning, which leaves the network free to add details after the
        // message.
        EXPECT_EQ(reports.Lines()[0].substr(0, c.report.size()), c.report);
        EXPECT_FALSE(reports.onMainThread) << "reported on the network's own thread";
        EXPECT_EQ(ad->IsLoaded(), c.report == "loaded");
    }
}

TEST_F(HouseNetwork, AShownAdvertOpensOnceAndClosesWhenItsPageEnds) {
    Make();
    const auto ad = network->CreateInterstitialAd("house/interstitial");
    const auto watching = Watch(*ad);
    ad->LoadAd({});
    // The default latency is one second, so the load has been decided by now; the other tests that
    // keep the default rely on the same margin.
    Seconds(1.1);
    ad->Show();
    ad->Show(); // shown already: nothing more
    Step();
    ASSERT_EQ(presenter->pages.size(), 1U);
    EXPECT_EQ(presenter->pages[0].format, HouseAdFormat::Interstitial);
    EXPECT_DOUBLE_EQ(presenter->pages[0].closeButtonDelay, 3.0);
    EXPECT_FALSE(ad->IsLoaded()) << "an advert is shown once";
    presenter->shown[0].closed();
    // A page that reports its end twice must still give a single "closed" in the list below.
    presenter->shown[0].closed();
    Step();
    EXPECT_EQ(reports.Lines(), (std::vector<std::string>{"loaded", "opening", "closed"}));

    // The adverts take turns.
    const auto next = network->CreateInterstitialAd("house/interstitial");
    next->LoadAd({});
    Seconds(1.1);
    next->Show();
    // The second page shown carries creative 1, so the choice moves on between adverts of the same
    // network.
    EXPECT_EQ(presenter->pages.back().creative, 1);
}

TEST_F(HouseNetwork, ARewardIsEarnedOnlyWhenThePageSaysSoAndOncePerShow) {
    HouseAdNetworkSettings settings;
    settings.rewardedDuration = 7.0;
    Make(settings);
    // Atomic because the reward may be reported from another thread than the one that checks it.
    std::atomic<int> earned{0};
    for (const bool watched : {false, true}) {
        SCOPED_TRACE(watched ? "watched to the end" : "closed early");
        earned = 0;
        const auto ad = network->CreateRewardedAd("house/rewarded");
        const auto subscription =
            ad->OnUserEarnedReward().Subscribe([&earned](const AdReward&) { ++earned; });
        ad->LoadAd({});
        Seconds(1.1);
        ad->Show();
        EXPECT_DOUBLE_EQ(presenter->pages.back().rewardDuration, 7.0);
        if (watched) {
            // Sent twice in the watched round to show that one show pays once. In the other round
            // the only reward comes after the close, so the count must stay at 0.
            presenter->shown.back().rewardEarned();
            presenter->shown.back().rewardEarned();
        }
        presenter->shown.back().closed();
        presenter->shown.back().rewardEarned(); // after the close: too late
        Step();
        EXPECT_EQ(earned.load(), watched ? 1 : 0);
    }
}

TEST_F(HouseNetwork, APageThatCannotBeShownLeavesTheAdvertLoaded) {
    HouseAdNetworkSettings settings;
    // This mode leaves loading intact and makes every presentation fail, so the advert loads
    // normally and the trouble starts at Show().
    settings.Apply(HouseAdsMode::Fail);
    Make(settings);
    const auto ad = network->CreateInterstitialAd("house/interstitial");
    const auto watching = Watch(*ad);
    ad->LoadAd({});
    Seconds(1.1);
    ad->Show();
    Step();
    // The failure is decided before the presenter is asked, so it never sees a page. The advert
    // stays loaded and its one show is not used up.
    EXPECT_TRUE(presenter->pages.empty());
    EXPECT_TRUE(ad->IsLoaded());
    EXPECT_EQ(reports.Lines(), std::vector<std::string>{"loaded"})
        << "an interstitial reports no failure to show";
    EXPECT_TRUE(log.Contains("could not be presented"));

    // The rewarded interstitial says so.
    std::shared_ptr<IRewardedInterstitialAd> rewardedInterstitial;
    // This format has no separate create and load steps: the advert first reaches the caller
    // through the callback, already loaded.
    network->LoadRewardedInterstitialAd(
        "house/rewarded-interstitial", {},
        [&](std::shared_ptr<IRewardedInterstitialAd> loaded, std::optional<AdError>) {
            rewardedInterstitial = std::move(loaded);
        });
    Seconds(1.1);
    ASSERT_TRUE(rewardedInterstitial);
    std::atomic<int> failures{0};
    const auto subscription = rewardedInterstitial->OnAdFailedToPresentFullScreenContent().Subscribe(
        [&](const AdError&) { ++failures; });
    rewardedInterstitial->Show({});
    Step();
    EXPECT_EQ(failures.load(), 1);
}

TEST_F(HouseNetwork, TheRewardedInterstitialIsHandedOverLoadedAndPaysThroughItsCallback) {
    Make();
    std::shared_ptr<IRewardedInterstitialAd> ad;
    std::optional<AdError> error;
    // Until the callback runs the test holds no reference to the advert, so only the pending load
    // can keep it in existence.
    network->LoadRewardedInterstitialAd(
        "house/rewarded-interstitial", {},
        [&](std::shared_ptr<IRewardedInterstitialAd> loaded, std::optional<AdError> e) {
            ad = std::move(loaded);
            error = std::move(e);
        });
    Seconds(1.1);
    ASSERT_TRUE(ad) << "the load keeps the advert alive until it is handed over";
    EXPECT_FALSE(error);
    const std::array subscriptions{
        ad->OnAdDidPresentFullScreenContent().Subscribe([this] { reports.Add("present"); }),
        ad->OnPaidEvent().Subscribe([this](const AdValue&) { reports.Add("paid"); }),
        ad->OnAdDidDismissFullScreenContent().Subscribe([this] { reports.Add("dismiss"); })};
    ad->Show([this](const AdReward&) { reports.Add("reward"); });
    // The page is requested within Show() itself, before any step is taken.
    ASSERT_EQ(presenter->pages.size(), 1U);
    EXPECT_EQ(presenter->pages[0].format, HouseAdFormat::RewardedInterstitial);
    // Lets the events of the opening arrive before the page reports a reward, so that the order
    // compared at the end is the order in which things happened.
    Step();
    presenter->shown[0].rewardEarned();
    presenter->shown[0].closed();
    Step();
    EXPECT_EQ(reports.Lines(), (std::vector<std::string>{"present", "paid", "reward", "dismiss"}));
}

TEST_F(HouseNetwork, ADestroyedOrDroppedAdvertReportsNothing) {
    Make();
    const auto destroyed = network->CreateRewardedAd("house/rewarded");
    const auto watching = Watch(*destroyed);
    destroyed->LoadAd({});
    // The load is still under way at this point; destroying the advert has to silence a result
    // that comes due later.
    destroyed->Destroy();
    auto dropped = network->CreateInterstitialAd("house/interstitial");
    dropped->LoadAd({});
    // Drops the test's only reference during the load. Nothing subscribes to this advert, so the
    // empty list below speaks for the destroyed one, while this load just has to come due without
    // its owner.
    dropped.reset();
    // Twice the default latency, so both loads would have been decided by now.
    Seconds(2.0);
    EXPECT_TRUE(reports.Lines().empty());
}

TEST_F(HouseNetwork, StartingCompletesOnTheNetworksThreadAndKeepsTheRequestConfiguration) {
    Make();
    // The outer braces make the configuration and the inner ones its list of test devices, which
    // is read back below as A and B.
    network->SetRequestConfiguration({{"A", "B"}});
    network->SetiOSAppPauseOnBackground(true);
    std::atomic<bool> ready{false};
    // Starts as true so that the check for false can pass only if the callback ran and found
    // itself on another thread.
    std::atomic<bool> onMainThread{true};
    const auto main = std::this_thread::get_id();
    network->Initialize([&](const InitializationStatus& status) {
        ready = status.ready;
        onMainThread = std::this_thread::get_id() == main;
    });
    // Starting does not complete within the call; it needs time to advance, here 18 steps.
    EXPECT_FALSE(ready.load());
    Seconds(0.3);
    EXPECT_TRUE(ready.load());
    EXPECT_FALSE(onMainThread.load());
    EXPECT_EQ(network->CurrentRequestConfiguration().testDeviceIds, (std::vector<std::string>{"A", "B"}));
    EXPECT_TRUE(network->PausesOniOSBackground());
    int ran = 0;
    // The work is queued even though the caller is on the main thread already: it has not run when
    // the call returns, and the next step runs it.
    network->RunOnMainThread([&ran] { ++ran; });
    EXPECT_EQ(ran, 0);
    Step();
    EXPECT_EQ(ran, 1);
}

TEST_F(HouseNetwork, TheSettingsComeFromTheirFileAndTheModeOverridesThem) {
    // The file's loadLatencySeconds ends up in loadLatency, and the fill rate of 0.5 is one that
    // no mode uses, so the cases below can tell an override from a value left alone.
    const HouseAdNetworkSettings read =
        HouseAdNetworkSettings::Parse(R"({"fillRate": 0.5, "loadLatencySeconds": 2, "seed": 7})", "test");
    EXPECT_DOUBLE_EQ(read.fillRate, 0.5);
    EXPECT_DOUBLE_EQ(read.loadLatency, 2.0);
    EXPECT_EQ(read.seed, 7U);
    EXPECT_DOUBLE_EQ(read.interstitialCloseDelay, 3.0) << "what the file leaves out keeps its default";

    struct Case {
        HouseAdsMode mode;
        double fillRate;
        double loadLatency;
        double presentFailureRate;
    };
    // Each mode starts from the file's rate of 0.5 and latency of 2. All four set the fill rate,
    // to 0 for NoFill and to 1 for the others. Only Slow changes the latency, from 2 to 5, and
    // only Fail raises the rate of failed presentations.
    for (const Case c : {Case{HouseAdsMode::Fill, 1.0, 2.0, 0.0}, Case{HouseAdsMode::NoFill, 0.0, 2.0, 0.0},
                         Case{HouseAdsMode::Slow, 1.0, 5.0, 0.0}, Case{HouseAdsMode::Fail, 1.0, 2.0, 1.0}}) {
        SCOPED_TRACE(std::string(ToString(c.mode)));
        // Names and modes must convert both ways, so a mode written out as text can be read back;
        // an unknown word gives no mode at all.
        EXPECT_EQ(ParseHouseAdsMode(ToString(c.mode)), c.mode);
        HouseAdNetworkSettings settings = read;
        settings.presentFailureRate = 0.0;
        settings.Apply(c.mode);
        EXPECT_DOUBLE_EQ(settings.fillRate, c.fillRate);
        EXPECT_DOUBLE_EQ(settings.loadLatency, c.loadLatency);
        EXPECT_DOUBLE_EQ(settings.presentFailureRate, c.presentFailureRate);
    }
    EXPECT_FALSE(ParseHouseAdsMode("sometimes"));
}

TEST_F(HouseNetwork, ADamagedSettingsFileIsReportedAndItsDefaultsStand) {
    struct Case {
        const char* name;
        const char* json;
        const char* logged;
    };
    // The first two cases are damaged as a whole, the others are valid JSON with one unusable
    // value. Either way the message must name the source and what is wrong, and the checked
    // settings must hold their defaults.
    for (const Case& c :
         {Case{"truncated", R"({"fillRate": 0.)", "is damaged"},
          Case{"not an object", "[1, 2]", "is damaged"},
          Case{"a rate above one", R"({"fillRate": 3})", "\"fillRate\" must be a number from 0 to 1"},
          Case{"a text for a number", R"({"loadLatencySeconds": "soon"})", "\"loadLatencySeconds\""},
          Case{"a negative seed", R"({"seed": -1})", "\"seed\" must be a whole number"}}) {
        SCOPED_TRACE(c.name);
        // Without this, a message logged for an earlier case could satisfy the checks of a later
        // one.
        log.Clear();
        const HouseAdNetworkSettings settings = HouseAdNetworkSettings::Parse(c.json, "Ads/HouseAdNetwork");
        EXPECT_TRUE(log.Contains(std::string("Ads/HouseAdNetwork")));
        EXPECT_TRUE(log.Contains(c.logged));
        // These are the defaults: a rate of 3 is dropped and replaced by 1, not used as it is, and
        // the same goes for the text given as latency and the seed of -1.
        EXPECT_DOUBLE_EQ(settings.fillRate, 1.0);
        EXPECT_DOUBLE_EQ(settings.loadLatency, 1.0);
        EXPECT_EQ(settings.seed, 1U);
    }
}

} // namespace
