/*
 * Shows house ad pages through the interstitial and rewarded services in a headless app, and
 * checks when a page may be closed, when a reward is paid and that the game continues if no page
 * appears. Start chooses the mode, registers the page, creates both services and waits out their
 * first load; a test then shows an ad, steps frames and taps the page's close button. The mode is
 * kept outside the fixture, so TearDown clears it for the next test.
 */
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/services/ads/HouseAdNetwork.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Ads/Admob/AdNetwork.h"
#include "game/Ads/Admob/AdmobAdsConfig.h"
#include "game/Ads/Admob/AdmobInterstitialAdService.h"
#include "game/Ads/Admob/AdmobRewardedAdCoreService.h"
#include "game/Content/Ads/HouseAdPageView.h"
#include "game/Content/Ads/HouseAdPresenter.h"
#include "game/Tools/UpdateCaller.h"
#include "tests/support/HeadlessApp.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>

namespace {

using Content::Ads::HouseAdPageView;

// The house network as the game ships it (its packaged settings: loads take 1 s, an interstitial may be
// closed after 3 s, a reward takes 10 s), its pages in the game's look, and the adapters over it.
class HousePages : public TestSupport::HeadlessAppTest {
protected:
    // The assertions in here only leave Start itself, so tests call it through
    // ASSERT_NO_FATAL_FAILURE to stop when the ads did not load. The mode is set before the client
    // is fetched.
    void Start(std::optional<Engine::AdNetwork::HouseAdsMode> mode = std::nullopt) {
        Ads::AdNetwork::SetHouseMode(mode);
        Content::Ads::HouseAdPresenter::Register(app->GetResources());
        const auto client = Ads::AdNetwork::Client();
        interstitial = std::make_unique<Ads::AdmobInterstitialAdService>(Runner(), client, config);
        rewarded = std::make_unique<Ads::AdmobRewardedAdCoreService>(Runner(), client, config);
        interstitial->Initialize();
        rewarded->Initialize();
        // 66 frames, just past the 1 s load.
        Seconds(1.1);
        ASSERT_TRUE(interstitial->InterstitialAdReady());
        ASSERT_TRUE(rewarded->RewardedVideoReady());
    }
    // The services go first, while the app and its coroutine runner are still up; the base class
    // takes the app down last.
    void TearDown() override {
        interstitial.reset();
        rewarded.reset();
        Ads::AdNetwork::SetHouseMode(std::nullopt);
        HeadlessAppTest::TearDown();
    }

    static Infrastructure::ICoroutineRunner& Runner() { return Tools::UpdateCaller::GetCoroutineRunner(); }
    // Time is counted in frames at 60 a second: 2.8 becomes 168 frames. Rounding keeps a product
    // that lands a hair below a whole number from losing a frame.
    void Seconds(double seconds) { Step(static_cast<int>(std::lround(seconds * 60.0))); }
    [[nodiscard]] HouseAdPageView* Page() { return World().FindObjectOfType<HouseAdPageView>(); }
    // Needs a page on screen, as Page() is null otherwise. The button is found while it is still
    // inactive, which lets tests ask whether it has appeared.
    [[nodiscard]] Engine::GameObject& Close() {
        return Page()->GetTransform().Find("Close")->GetGameObject();
    }
    // Taps the middle of the object's screen rectangle, then runs three frames so the input has
    // been handled when the caller checks. The object must be a UI one, or the cast throws.
    void Tap(Engine::GameObject& object) {
        const Engine::Rect r = dynamic_cast<Engine::RectTransform&>(object.GetTransform()).ScreenRect();
        platform->InjectTap({r.x + 0.5F * r.width, r.y + 0.5F * r.height});
        Step(3);
    }

    Ads::AdmobAdsConfig config;
    std::unique_ptr<Ads::AdmobInterstitialAdService> interstitial;
    std::unique_ptr<Ads::AdmobRewardedAdCoreService> rewarded;
};

TEST_F(HousePages, AnInterstitialCanBeClosedOnceItsCountdownHasRunAndThenTheGameGoesOn) {
    ASSERT_NO_FATAL_FAILURE(Start());
    int closed = 0;
    interstitial->Show({}, [&closed] { ++closed; });
    Step();
    ASSERT_NE(Page(), nullptr);
    EXPECT_FALSE(Close().ActiveSelf());
    EXPECT_EQ(Page()
                  ->GetTransform()
                  .Find("Close Countdown")
                  ->GetGameObject()
                  .GetComponentInChildren<Engine::Text>()
                  ->text,
              "3");
    // The page covers the game and takes every touch.
    const Engine::Vector2 middle(270.0F, 480.0F);
    // The point is the centre of the 540x960 screen. Whatever is hit may be any piece of the page,
    // so the test asks for a descendant and not for one exact object.
    Engine::GameObject* hit = Engine::EventSystem::Current()->RaycastAt(middle);
    ASSERT_NE(hit, nullptr);
    EXPECT_TRUE(hit->GetTransform().IsChildOf(Page()->GetTransform()));

    // With the single frame stepped after Show this makes 169 frames, about 2.8 s and short of the
    // countdown; the 18 frames after it bring the total to 187, about 3.1 s.
    Seconds(2.8);
    EXPECT_FALSE(Close().ActiveSelf());
    Seconds(0.3);
    ASSERT_TRUE(Close().ActiveSelf()) << "the close button comes after 3 s";
    EXPECT_EQ(closed, 0);
    Tap(Close());
    EXPECT_EQ(Page(), nullptr);
    EXPECT_EQ(closed, 0) << "the close travels through the network's thread and back";
    // Tap has already run three frames, in which the page went away; the callback needs these
    // further ones.
    Step(2);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(interstitial->InterstitialAdReady());
    Seconds(1.1);
    EXPECT_TRUE(interstitial->InterstitialAdReady()) << "the next one has loaded";
}

TEST_F(HousePages, ARewardedPagePaysOnlyWhenItsCountdownHasEnded) {
    ASSERT_NO_FATAL_FAILURE(Start());
    struct Case {
        const char* name;
        double watched;
        int paid;
    };
    for (const Case c : {Case{"closed after 5 s", 5.0, 0}, Case{"watched to the end", 10.1, 1}}) {
        SCOPED_TRACE(c.name);
        // The second round needs a freshly loaded ad, since the first round used up the one Start
        // waited for.
        Seconds(1.1);
        ASSERT_TRUE(rewarded->RewardedVideoReady());
        int paid = 0;
        rewarded->Show([&paid] { ++paid; });
        Step();
        ASSERT_NE(Page(), nullptr);
        Seconds(c.watched);
        // Read before the tap, because the page no longer exists once it is closed.
        EXPECT_EQ(Page()->RewardEarned(), c.paid == 1);
        Tap(Close());
        EXPECT_EQ(Page(), nullptr);
        EXPECT_EQ(paid, c.paid);
    }
}

TEST_F(HousePages, AnInterstitialThatCannotBeShownLetsTheGameGoOn) {
    // Start still finds both ads ready in this mode, so the failure comes at showing and not at
    // loading.
    ASSERT_NO_FATAL_FAILURE(Start(Engine::AdNetwork::HouseAdsMode::Fail));
    int closed = 0;
    interstitial->Show({}, [&closed] { ++closed; });
    Step();
    EXPECT_EQ(Page(), nullptr);
    // No page will ever report a close here, so the service's own timeout has to end the wait, and
    // must do so exactly once.
    Seconds(Ads::AdmobInterstitialAdService::PresentTimeout + 0.1);
    EXPECT_EQ(closed, 1);
}

} // namespace
