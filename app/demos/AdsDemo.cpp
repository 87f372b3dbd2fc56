/*
 * Builds a scene with two buttons that ask the game's advert service for adverts, and logs what
 * happens so that a test can follow it. Build registers the resources and creates the AdsDemoMenu
 * component, whose Start makes the DemoGame and starts the services. From then on each press goes
 * to the service, while Update polls for the advert page and rewrites the status text. The
 * component finds pages by searching the world each frame, so it needs no notice from the service
 * that one has opened or closed.
 */
#include "app/demos/AdsDemo.h"

#include "app/demos/DemoGame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/resources/ResourceStore.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Ads/Admob/AdmobInterstitialAdService.h"
#include "game/Ads/AdsService.h"
#include "game/Ads/AdsShowCondition.h"
#include "game/Ads/RewardedAdServiceUIDecorator.h"
#include "game/Content/Ads/HouseAdPageView.h"
#include "game/Content/Ads/HouseAdPresenter.h"
#include "game/Content/Look/ButtonBuilder.h"
#include "game/Content/Look/CardBuilder.h"
#include "game/Content/Look/LabelBuilder.h"
#include "game/Content/Look/LookPalette.h"
#include "game/Content/Look/ScreenBuilder.h"
#include "game/Content/Look/UiRect.h"
#include "game/Content/Windows/UIManagementTemplates.h"
#include "game/Services/AllServices.h"
#include "game/Services/DataManagementService/IGlobalDatabaseService.h"
#include "game/UIManagement/UIWindows/Factory/WindowsStaticData.h"

#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <vector>

namespace Demos {

namespace {

using Content::Look::ButtonBuilder;
using Content::Look::ButtonParts;
using Content::Look::LabelBuilder;
using Content::Look::TextRole;
using Content::Look::UiRect;
using Engine::Vector2;

// Writes one decimal in a fixed order of name, x and y. The line has room for 127 characters and a
// longer one is cut by snprintf, so names should stay short.
void LogPoint(const char* name, Vector2 point) {
    char line[128];
    std::snprintf(line, sizeof line, "probe %s %.1f %.1f", name, point.x, point.y);
    Engine::Debug::Log(line);
}

// Logs left, bottom, width and height in that order. The cast is to a reference, so a part without
// a RectTransform throws std::bad_cast and is not skipped.
void LogRect(const char* name, const Engine::Transform& part) {
    const Engine::Rect r = dynamic_cast<const Engine::RectTransform&>(part).ScreenRect();
    char line[160];
    std::snprintf(line, sizeof line, "probe-rect %s %.1f %.1f %.1f %.1f", name, r.x, r.y, r.width, r.height);
    Engine::Debug::Log(line);
}

// Half the size is added to the corner: a rectangle at x 100 with width 40 has its centre at 120.
// As in LogRect, the part must have a RectTransform.
Vector2 CentreOf(const Engine::Component& part) {
    const Engine::Rect r = dynamic_cast<const Engine::RectTransform&>(part.GetTransform()).ScreenRect();
    return {r.x + 0.5F * r.width, r.y + 0.5F * r.height};
}

// The menu: starts the game's services (no state is entered), lays its card under the windows and asks the
// advert service for adverts.
class AdsDemoMenu final : public Engine::Component {
protected:
    void Start() override;
    void Update() override;

private:
    void StartServices();
    void BuildMenu(Engine::Transform& uiRoot);
    void ShowInterstitial();
    void ShowRewarded();
    void WatchPage();
    void ShowStatus();

    std::unique_ptr<DemoGame> _game;
    Services::ServicePtr<Ads::IGlobalAdService> _ads;
    Engine::Ref<Engine::Text> _status;
    std::vector<Engine::Subscription> _clicks;
    // The page announced last. Comparing it with the page found in this frame is what tells a new
    // advert from one already logged.
    Engine::Ref<Content::Ads::HouseAdPageView> _page;
    // Set once the close button of the current page has been logged, and cleared for each new
    // page.
    bool _closeLogged = false;
    // Whether the previous frame found a page, so that its going can be noticed.
    bool _pageShown = false;
    int _rewards = 0;
};

void AdsDemoMenu::Start() {
    StartServices();
}

// The DemoGame comes first and the services are taken from the container after it. Update
// dereferences _ads and _status without a test, so both have to be set before the first Update.
void AdsDemoMenu::StartServices() {
    _game = std::make_unique<DemoGame>([this](Engine::Transform& uiRoot) { BuildMenu(uiRoot); });
    Services::AllServices& services = Services::AllServices::Container();
    services.Single<Services::DataManagementService::IGlobalDatabaseService>()->Initialization();
    _ads = services.Single<Ads::IGlobalAdService>();
    // The start-up pass would log a missing analytics service and go on: so does the demo.
    try {
        // Caught here so that the exception does not leave Start; the menu keeps working with _ads
        // already assigned.
        _ads->Initialization();
    } catch (const std::exception& error) {
        Engine::Debug::LogWarning(std::string("Adverts started without analytics: ") + error.what());
    }
}

void AdsDemoMenu::BuildMenu(Engine::Transform& uiRoot) {
    const Engine::World::BuildScope scope(Engine::World::Current());
    Engine::RectTransform& menu = UiRect::Create(static_cast<Engine::RectTransform&>(uiRoot), "Menu");
    UiRect::Fill(menu);
    Content::Look::ScreenBuilder::Background(menu);
    const Content::Look::CardParts card = Content::Look::CardBuilder::Create(menu, "House adverts");
    UiRect::Pin(*card.rect, {0.5F, 0.5F}, {0.0F, 120.0F}, {900.0F, 1000.0F});
    const ButtonParts interstitial = ButtonBuilder::Primary(*card.body, "Interstitial", "play");
    UiRect::Pin(*interstitial.rect, {0.5F, 1.0F}, {0.0F, -100.0F}, {620.0F, 140.0F});
    const ButtonParts rewarded = ButtonBuilder::Secondary(*card.body, "Rewarded", "advert");
    // Both buttons hang from the same anchor with offsets 190 apart and are 140 high, which leaves
    // a gap of 50 between them.
    UiRect::Pin(*rewarded.rect, {0.5F, 1.0F}, {0.0F, -290.0F}, {620.0F, 140.0F});
    _status = LabelBuilder::Create(*card.body, "", TextRole::Body);
    UiRect::Pin(static_cast<Engine::RectTransform&>(_status->GetTransform()), {0.5F, 0.0F}, {0.0F, 170.0F},
                {780.0F, 320.0F});
    // The handlers capture this, so the subscriptions are held by the component they call.
    _clicks.push_back(interstitial.button->onClick.Subscribe([this] { ShowInterstitial(); }));
    _clicks.push_back(rewarded.button->onClick.Subscribe([this] { ShowRewarded(); }));
    // Logged as soon as the buttons are pinned, and not again: a test has to use these points for
    // the whole run.
    LogPoint("button-interstitial", CentreOf(*interstitial.button));
    LogPoint("button-rewarded", CentreOf(*rewarded.button));
}

// As at the fifth level start, with the level-5 win window seen: an interstitial is due.
void AdsDemoMenu::ShowInterstitial() {
    // Both keys are written again at each press, so whatever an earlier advert left in them does
    // not decide whether the next one is due.
    Engine::PlayerPrefs::SetInt(Ads::AdsShowCondition::FinishedGamesKey, 5);
    Engine::PlayerPrefs::SetInt(Ads::AdsShowCondition::FirstShownKey, 0);
    _ads->ShowInterstitial([] { Engine::Debug::Log("interstitial done"); });
}

void AdsDemoMenu::ShowRewarded() {
    // The count goes up in the callback and not at the press, so it shows rewards paid and not
    // adverts asked for. The increment comes before the text is made: the first line says 1.
    _ads->ShowRewarded([this] { Engine::Debug::Log("reward paid " + std::to_string(++_rewards)); });
}

void AdsDemoMenu::Update() {
    WatchPage();
    ShowStatus();
}

// Says when a page comes and goes, and where its close button is once it may be pressed.
void AdsDemoMenu::WatchPage() {
    // Null while no page is in the world. The new-page test, the close button and the closing line
    // below all work from this one search per frame.
    auto* page = Engine::FindObjectOfType<Content::Ads::HouseAdPageView>();
    if (page && page != _page.Get()) {
        _page = page;
        _closeLogged = false;
        const bool interstitial = page->Format() == Engine::AdNetwork::HouseAdFormat::Interstitial;
        Engine::Debug::Log(std::string("advert shown ") + (interstitial ? "interstitial" : "rewarded"));
        // The card is dereferenced without a test, so a page must have a child of this name. The
        // reward part below is optional and is logged only if found.
        LogRect("advert-card", *page->GetTransform().Find("Advert Card"));
        if (const Engine::Transform* reward = page->GetTransform().Find("Reward")) {
            LogRect("advert-reward", *reward);
        }
    }
    // The button may become pressable some frames after the page appears, so this is asked in each
    // frame until it has been logged once.
    if (_page && _page->Closable() && !_closeLogged) {
        _closeLogged = true;
        LogPoint("advert-close", CentreOf(*_page->GetGameObject().GetTransform().Find("Close")));
    }
    // Fires on the first frame without a page after one that had it. If one page takes the place
    // of another between two frames, a second "advert shown" is logged with no "advert closed"
    // before it.
    if (!page && _pageShown) {
        Engine::Debug::Log("advert closed");
    }
    _pageShown = page != nullptr;
}

void AdsDemoMenu::ShowStatus() {
    // The readiness of each format is read from the concrete service. Another implementation
    // behind the interface would make this cast throw.
    const auto& service = dynamic_cast<const Ads::AdsService&>(*_ads);
    const auto ready = [](bool loaded) { return loaded ? std::string("ready") : std::string("loading"); };
    // A format whose service is not there counts as not loaded and shows as "loading".
    const bool interstitial = service.InterstitialAds() && service.InterstitialAds()->InterstitialAdReady();
    const bool rewarded = service.RewardedAds() && service.RewardedAds()->RewardedVideoReady();
    _status->text = "Interstitial: " + ready(interstitial) + "\nRewarded: " + ready(rewarded) +
                    "\nRewards paid: " + std::to_string(_rewards);
}

} // namespace

void AdsDemo::Register(Engine::Scenes& scenes) {
    scenes.Register(std::string(SceneName), &AdsDemo::Build);
}

void AdsDemo::Build() {
    Engine::ResourceStore& resources = Engine::ResourceStore::Current();
    Content::Windows::RegisterUIRoot(resources);
    Content::Windows::RegisterWaitingScreen(resources);
    Content::Ads::HouseAdPresenter::Register(resources);
    // No window of the game is built yet: the error windows say so in the log.
    resources.RegisterAsset<UIManagement::UIWindows::Factory::WindowsStaticData>(
        std::string(UIManagement::UIWindows::Factory::WindowsStaticData::ResourcePath),
        [] { return std::make_shared<UIManagement::UIWindows::Factory::WindowsStaticData>(); });
    Engine::GameObject& cameraObject = Engine::GameObject::Create("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.AddComponent<Engine::Camera>().backgroundColor =
        Content::Look::LookPalette::BackgroundBottom;
    // Comes last, so that the resources and the camera are in place when the component's Start
    // builds the game.
    Engine::GameObject::Create("Demo").AddComponent<AdsDemoMenu>();
}

} // namespace Demos
