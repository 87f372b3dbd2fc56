/*
 * Shows the daily reward window over a lobby background that has only the reward widget, with the
 * player on the third day of the ladder. Build registers the game's resources and creates the
 * DailyDemoScreen component. Its Start makes the DemoGame, starts the services and prepares the
 * saved progress; its Update then waits until the windows service is ready, opens the window, lets
 * it settle and logs once what is offered and where the buttons are. The order matters, since the
 * progress can be written only after the databases have started.
 */
#include "app/demos/DailyDemo.h"

#include "app/demos/DemoGame.h"
#include "engine/core/Component.h"
#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/resources/ResourceStore.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/RectTransform.h"
#include "game/Ads/IGlobalAdService.h"
#include "game/Content/GameContent.h"
#include "game/Content/Lobby/LobbyWidgets.h"
#include "game/Content/Look/LookPalette.h"
#include "game/Content/Look/ScreenBuilder.h"
#include "game/Content/Look/UiRect.h"
#include "game/Localization/LocalizationService.h"
#include "game/Services/AllServices.h"
#include "game/Services/DailyRewardService/DailyRewardPrefs.h"
#include "game/Services/DailyRewardService/IDailyRewardService.h"
#include "game/Services/DataManagementService/IDatabaseProvideService.h"
#include "game/Services/DataManagementService/IGlobalDatabaseService.h"
#include "game/Services/DataManagementService/IUserDatabaseProvider.h"
#include "game/Services/FirebaseService/IAnalyticService.h"
#include "game/UIManagement/GameWindows/DailyRewardWindow.h"
#include "game/UIManagement/UIWindows/IWindowsService.h"

#include <cstdio>
#include <memory>
#include <string>

namespace Demos {

namespace {

using Content::Look::UiRect;
using Services::DailyRewardService::DailyRewardPrefs;
using Services::DataManagementService::DailyRewardEnumState;

constexpr int ClaimedDays = 2;
// One hour more than a full day, so that the last claim is over a day old when the window opens.
constexpr int HoursSinceLastClaim = 25;
constexpr float WidgetSize = 220.0F;
// Frames from the opening until the window has started and its animation has ended.
constexpr int SettleFrames = 45;

// Searches depth first: each child is tested before its own children, and its whole branch before
// the next child. The root itself is not tested, and of several parts with one name the first in
// this order is returned.
const Engine::Transform* Named(const Engine::Transform& root, std::string_view name) {
    for (std::size_t i = 0; i < root.ChildCount(); ++i) {
        const Engine::Transform& child = root.GetChild(i);
        if (child.GetGameObject().Name() == name) {
            return &child;
        }
        if (const Engine::Transform* found = Named(child, name)) {
            return found;
        }
    }
    return nullptr;
}

void LogPoint(std::string_view name, const Engine::Transform* transform) {
    const auto* rect = dynamic_cast<const Engine::RectTransform*>(transform);
    // A null transform fails the cast as well, so the result of Named can be passed straight in. A
    // part that is missing or hidden leaves no line in the log.
    if (!rect || !rect->GetGameObject().ActiveInHierarchy()) {
        return;
    }
    const Engine::Rect area = rect->ScreenRect();
    char text[96];
    // A string_view need not end with a null character, so its length is given to the format.
    std::snprintf(text, sizeof text, "probe %.*s %.1f %.1f", static_cast<int>(name.size()), name.data(),
                  static_cast<double>(area.x + 0.5F * area.width),
                  static_cast<double>(area.y + 0.5F * area.height));
    Engine::Debug::Log(text);
}

// The third day of a player's ladder, on a folder that has none yet.
void ThirdDay() {
    // The timer key marks a ladder already begun. Leaving here keeps that progress as it is when
    // the demo runs again on the same folder.
    if (Engine::PlayerPrefs::HasKey(DailyRewardPrefs::RewardTimerKey)) {
        return;
    }
    auto& progress = Services::AllServices::Container()
                         .Single<Services::DataManagementService::IGlobalDatabaseService>()
                         ->UserDatabase();
    auto& days =
        dynamic_cast<Services::DataManagementService::IDailyRewardProvider&>(progress).DailyRewardDates();
    // Bounded by the list as well as by the constant, so a ladder shorter than two days is not
    // overrun.
    for (std::size_t i = 0; i < days.size() && i < ClaimedDays; ++i) {
        days[i].RewardEnumState = DailyRewardEnumState::Claimed;
    }
    // The time is stored as text. With the clock at 12:00, it is 11:00 on the day before.
    Engine::PlayerPrefs::SetString(DailyRewardPrefs::RewardTimerKey,
                                   Engine::DateTime::Now().AddHours(-HoursSinceLastClaim).ToString());
}

// Starts the services the daily reward uses, puts the widget on the background and opens the window.
class DailyDemoScreen final : public Engine::Component {
protected:
    void Start() override;
    void Update() override;

private:
    void BuildScreen(Engine::Transform& uiRoot);
    void StartServices();

    std::unique_ptr<DemoGame> _game;
    // Kept so that Update can look for the widget's button, which is not under the window.
    Engine::Ref<Engine::RectTransform> _widget;
    Engine::Subscription _claimed;
    bool _opened = false;
    bool _logged = false;
    // Frames counted since the window was seen open, up to SettleFrames.
    int _openFrames = 0;
};

void DailyDemoScreen::Start() {
    // The texts of the window's template are translated as it is built.
    Localization::LocalizationService::Instance();
    _game = std::make_unique<DemoGame>([this](Engine::Transform& uiRoot) { BuildScreen(uiRoot); });
    StartServices();
}

// As the start-up pass does, a service that fails to start is logged and the next one goes on.
void DailyDemoScreen::StartServices() {
    Services::AllServices& services = Services::AllServices::Container();
    // The databases and the daily reward service are started outside the guard below: an exception
    // from them leaves Start. Analytics and adverts are the two the demo can go on without.
    services.Single<Services::DataManagementService::IGlobalDatabaseService>()->Initialization();
    services.Single<Services::DataManagementService::IDatabaseProvideService>()->Initialization();
    // The parameter is auto because the two services passed in have different types.
    const auto start = [](auto service, std::string_view name) {
        try {
            service->Initialization();
        } catch (const std::exception& error) {
            Engine::Debug::LogWarning(std::string(name) + " did not start: " + error.what());
        }
    };
    start(services.Single<Services::FirebaseService::IAnalyticService>(), "analytics");
    start(services.Single<Ads::IGlobalAdService>(), "adverts");
    const auto daily = services.Single<Services::DailyRewardService::IDailyRewardService>();
    daily->Initialization();
    _claimed = daily->OnClaim().Subscribe([] { Engine::Debug::Log("daily claimed"); });
    // Needs the user database, which the first Initialization above has to have prepared.
    ThirdDay();
}

void DailyDemoScreen::BuildScreen(Engine::Transform& uiRoot) {
    const Engine::World::BuildScope scope(Engine::World::Current());
    Engine::RectTransform& screen = UiRect::Create(static_cast<Engine::RectTransform&>(uiRoot), "Lobby");
    UiRect::Fill(screen);
    Content::Look::ScreenBuilder::Background(screen);
    Engine::RectTransform& widget = UiRect::Create(screen, "Daily reward");
    // The offset is to the widget's centre, so half its size is added to the margins: 80 + 110 =
    // 190 to the right of the top left corner and 140 + 110 = 250 below it.
    UiRect::Pin(widget, {0.0F, 1.0F}, {80.0F + 0.5F * WidgetSize, -140.0F - 0.5F * WidgetSize},
                {WidgetSize, WidgetSize});
    _widget = widget;
    // The widget's component finds its services when it starts, after they have been started here.
    Content::Lobby::BuildLobbyDailyReward(widget);
}

void DailyDemoScreen::Update() {
    auto windows = Services::AllServices::Container().Single<UIManagement::UIWindows::IWindowsService>();
    // Asked in each frame until the windows service has loaded and can open. _opened is set before
    // the call, so the window is asked for once, and the return leaves the counting to later
    // frames.
    if (!_opened && windows->IsLoad() && windows->CanOpen()) {
        _opened = true;
        windows->OpenInCurrentLayer<UIManagement::GameWindows::DailyRewardWindow>();
        return;
    }
    const auto top = windows->TopmostWindow();
    // The window has opened and started: say what it offers and where its buttons are.
    if (!_opened || _logged || !top || ++_openFrames < SettleFrames) {
        return;
    }
    _logged = true;
    const auto daily =
        Services::AllServices::Container().Single<Services::DailyRewardService::IDailyRewardService>();
    if (daily->IsReadyToClaim()) {
        Engine::Debug::Log("daily ready");
    } else {
        // The cast drops the fraction, so 3599.8 seconds are logged as 3599.
        Engine::Debug::Log("daily waiting " +
                           std::to_string(static_cast<int>(daily->GetRewardTimer().seconds)));
    }
    const Engine::Transform& root = top->GetTransform();
    // The names must match those of the parts in the window's template. One that is not found is
    // left out of the log without an error.
    for (const char* name : {"commonClaim", "doubleClaim", "CloseButton"}) {
        LogPoint(name, Named(root, name));
    }
    LogPoint("rewardButton", Named(*_widget, "rewardButton"));
}

} // namespace

void DailyDemo::Register(Engine::Scenes& scenes) {
    scenes.Register(std::string(SceneName), &DailyDemo::Build);
}

void DailyDemo::Build() {
    // Done before the component exists, because the window and the widget are made from these
    // resources.
    Content::RegisterResources(Engine::ResourceStore::Current());
    Engine::GameObject& cameraObject = Engine::GameObject::Create("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.AddComponent<Engine::Camera>().backgroundColor =
        Content::Look::LookPalette::BackgroundBottom;
    Engine::GameObject::Create("Demo").AddComponent<DailyDemoScreen>();
}

} // namespace Demos
