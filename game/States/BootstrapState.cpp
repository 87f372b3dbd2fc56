/*
 * Wires the game together at start-up and then hands over to the lobby or the first level. The
 * constructor fills the service container in dependency order. Enter() loads the start scene,
 * whose callback runs StartLoadLobby(); that routine waits for the window templates and asks the
 * state machine for the next state. The machine answers by calling Exit(), which only starts the
 * pass over the services, so the next state is entered while services are still being initialised.
 * Service constructors therefore run long before that pass and must not count on another service's
 * Initialization().
 */
#include "game/States/BootstrapState.h"

#include "engine/core/Log.h"
#include "engine/core/StartupTrace.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/tasks/Awaitables.h"
#include "game/Ads/AdsService.h"
#include "game/Ads/AdsShowCondition.h"
#include "game/Application/SceneLoader.h"
#include "game/AssetManagement/AssetProvider.h"
#include "game/Factory/GameFactory.h"
#include "game/Factory/HolderFactory.h"
#include "game/Factory/MenuFactory.h"
#include "game/Services/AchievementsService/AchievementsService.h"
#include "game/Services/AllServices.h"
#include "game/Services/AudioService/AudioService.h"
#include "game/Services/AudioService/VibrationService.h"
#include "game/Services/BoosterService/AutoCollectBooster.h"
#include "game/Services/BoosterService/ShuffleBooster.h"
#include "game/Services/BoosterService/UndoBooster.h"
#include "game/Services/CollectService/ModelCollector.h"
#include "game/Services/DailyRewardService/DailyRewardService.h"
#include "game/Services/DataManagementService/DatabaseProvideService.h"
#include "game/Services/DataManagementService/GlobalDatabaseService.h"
#include "game/Services/EndLevelRewardService/EndLevelRewardService.h"
#include "game/Services/ExtraCellService/ExtraCellService.h"
#include "game/Services/FirebaseService/FirebaseServicesInitializer.h"
#include "game/Services/GameLogic.h"
#include "game/Services/InputService/InputService.h"
#include "game/Services/ModelHoldersService/HolderService.h"
#include "game/Services/NotificationsService/NotificationsService.h"
#include "game/Services/ParticlesFactory.h"
#include "game/Services/PiggyBank/PiggyBankService.h"
#include "game/Services/ShopServices/ShopService.h"
#include "game/States/GameStateMachine.h"
#include "game/States/LoadLevelState.h"
#include "game/States/LobbyState.h"
#include "game/States/OptionsSetup.h"
#include "game/UIManagement/TouchLocker/EventSystemToggle.h"
#include "game/UIManagement/UIWindows/Animations/OpenCloseAnimationsFactory.h"
#include "game/UIManagement/UIWindows/Factory/UIRootFactory.h"
#include "game/UIManagement/UIWindows/Factory/WindowsFactory.h"
#include "game/UIManagement/UIWindows/WindowsService.h"
#include "game/UIManagement/WaitingScreen/WaitingScreenService.h"

#include <string>

namespace States {

using Engine::Debug;
using UIManagement::UIWindows::Factory::IWindowsFactory;

// Once this constructor returns, the container is filled and the state machine can take services
// from it for the other states. The four references are only stored, so their objects must outlive
// this state. _maxLayersCount has to be set in the initialiser list, because RegisterServices()
// already reads it.
BootstrapState::BootstrapState(GameStateMachine& stateMachine, Infrastructure::SceneLoader& sceneLoader,
                               Services::AllServices& services,
                               Infrastructure::ICoroutineRunner& coroutineRunner)
    : _stateMachine(stateMachine), _sceneLoader(sceneLoader), _services(services),
      _coroutineRunner(coroutineRunner), _maxLayersCount(3) {
    // Runs ahead of the registrations, so the service constructors already see the options it
    // sets.
    OptionsSetup::Setup();
    RegisterServices();
}

// The order below is the order of the initialisation pass; each constructor may take only services
// registered above it.
void BootstrapState::RegisterServices() {
    // Nine of the twelve groups below pass IGlobalDatabaseService to a constructor, so this one
    // has to lead.
    DatabaseRegister();
    WindowsServiceRegister();
    AudioRegister();
    // Must stay above the end-level and level-logic groups: EndLevelRewardService and
    // HolderService both take IAnalyticService.
    FirebaseRegister();
    EndLevelRegister();
    // Supplies the level-logic group: GameLogic takes the game factory and the piggy bank, and
    // HolderService takes the holder factory.
    FactoriesRegister();
    AchievementRegister();
    NotificationsRegister();
    // Needs the window and waiting-screen services from WindowsServiceRegister(), and has to
    // precede the daily reward, the level logic and the shop, which all take IGlobalAdService.
    AdRegister();
    DailyRewardRegister();
    // The boosters take the level logic, the collector and the holder, which are registered here,
    // so BoosterRegister() can only follow.
    GameLogicRegister();
    BoosterRegister();
    ShopRegister();
}

// The service is built without arguments, so it needs nothing in the container yet and can be the
// first one in.
void BootstrapState::DatabaseRegister() {
    using Services::DataManagementService::GlobalDatabaseService;
    using Services::DataManagementService::IGlobalDatabaseService;
    _services.RegisterSingle<IGlobalDatabaseService>(std::make_unique<GlobalDatabaseService>());
}

// The factory is built before the window service and learns of it right after the service's registration.
void BootstrapState::WindowsServiceRegister() {
    using UIManagement::TouchLocker::EventSystemToggle;
    using UIManagement::TouchLocker::ITouchLocker;
    using UIManagement::UIWindows::IWindowsService;
    using UIManagement::UIWindows::WindowsService;
    using UIManagement::UIWindows::Animations::OpenCloseAnimationsFactory;
    using UIManagement::UIWindows::Factory::IUIRootFactory;
    using UIManagement::UIWindows::Factory::UIRootFactory;
    using UIManagement::UIWindows::Factory::WindowsFactory;
    using UIManagement::WaitingScreen::IWaitingScreenService;
    using UIManagement::WaitingScreen::WaitingScreenService;
    // The touch locker, the windows factory and the waiting screen below all take this factory, so
    // it opens the group.
    _services.RegisterSingle<IUIRootFactory>(std::make_unique<UIRootFactory>());
    _services.RegisterSingle<ITouchLocker>(
        std::make_unique<EventSystemToggle>(_services.Single<IUIRootFactory>()));
    // The factory is handed the whole container and the state machine, and both are still
    // incomplete here. Its constructor may keep the references, but lookups of later services or a
    // change of state have to wait until start-up has moved on.
    _services.RegisterSingle<IWindowsFactory>(std::make_unique<WindowsFactory>(
        _services.Single<IUIRootFactory>(), std::make_unique<OpenCloseAnimationsFactory>(), _sceneLoader,
        _stateMachine, _services, _coroutineRunner));
    // Passes _maxLayersCount, which is 3, as the limit on layers.
    _services.RegisterSingle<IWindowsService>(std::make_unique<WindowsService>(
        _services.Single<IWindowsFactory>(), _services.Single<ITouchLocker>(), _maxLayersCount));
    // Factory and service need each other. The service takes the factory in its constructor, so
    // the factory can get the service only through this setter, and the call must come before the
    // factory first needs it.
    _services.Single<IWindowsFactory>()->SetWindowsService(_services.Single<IWindowsService>());
    _services.RegisterSingle<IWaitingScreenService>(
        std::make_unique<WaitingScreenService>(_services.Single<IUIRootFactory>()));
}

// Neither constructor takes a service, so only a user limits where this group stands:
// ExtraCellService takes IAudioService in GameLogicRegister().
void BootstrapState::AudioRegister() {
    using namespace Services::AudioService;
    _services.RegisterSingle<IVibrationService>(std::make_unique<VibrationService>());
    _services.RegisterSingle<IAudioService>(std::make_unique<AudioService>());
}

// The analytics service belongs to the initializer and is registered on its own right after it.
void BootstrapState::FirebaseRegister() {
    using Services::DataManagementService::IGlobalDatabaseService;
    using Services::FirebaseService::FirebaseServicesInitializer;
    using Services::FirebaseService::IAnalyticService;
    using Services::FirebaseService::IFirebaseServicesInitializer;
    _services.RegisterSingle<IFirebaseServicesInitializer>(
        std::make_unique<FirebaseServicesInitializer>(_services.Single<IGlobalDatabaseService>()));
    // AnalyticService() is called during registration, before the initialisation pass, so the
    // initializer must be able to hand the object out as soon as it is constructed.
    _services.RegisterSingle<IAnalyticService>(
        _services.Single<IFirebaseServicesInitializer>()->AnalyticService());
}

// The gift ladder of the stars-bonus bar, which the win window pays from.
void BootstrapState::EndLevelRegister() {
    using Services::DataManagementService::IGlobalDatabaseService;
    using Services::EndLevelRewardService::EndLevelRewardService;
    using Services::EndLevelRewardService::IEndLevelRewardService;
    using Services::FirebaseService::IAnalyticService;
    _services.RegisterSingle<IEndLevelRewardService>(std::make_unique<EndLevelRewardService>(
        _services.Single<IGlobalDatabaseService>(), _services.Single<IAnalyticService>()));
}

// Order inside the group matters too: the piggy bank and the assets come before the game factory
// that takes both, and the menu factory comes before the holder factory that takes it.
void BootstrapState::FactoriesRegister() {
    using AssetManagement::AssetProvider;
    using AssetManagement::IAssets;
    using Factory::GameFactory;
    using Factory::HolderFactory;
    using Factory::IGameFactory;
    using Factory::IHolderFactory;
    using Factory::IMenuFactory;
    using Factory::MenuFactory;
    using Services::IParticlesFactory;
    using Services::ParticlesFactory;
    using Services::DataManagementService::IGlobalDatabaseService;
    using Services::PiggyBank::IPiggyBankService;
    using Services::PiggyBank::PiggyBankService;
    _services.RegisterSingle<IPiggyBankService>(
        std::make_unique<PiggyBankService>(_services.Single<IGlobalDatabaseService>()));
    _services.RegisterSingle<IAssets>(std::make_unique<AssetProvider>());
    _services.RegisterSingle<IParticlesFactory>(
        std::make_unique<ParticlesFactory>(_services.Single<IAssets>()));
    _services.RegisterSingle<IGameFactory>(
        std::make_unique<GameFactory>(_services.Single<IAssets>(), _services.Single<IGlobalDatabaseService>(),
                                      _services.Single<IPiggyBankService>()));
    // Like the windows factory, this one receives the container itself and the state machine, so
    // what it will look up later does not show in this argument list.
    _services.RegisterSingle<IMenuFactory>(
        std::make_unique<MenuFactory>(_services.Single<IAssets>(), _stateMachine, _services));
    _services.RegisterSingle<IHolderFactory>(
        std::make_unique<HolderFactory>(_services.Single<IAssets>(), _services.Single<IMenuFactory>()));
}

// GameLogic takes IAchievementsService, so this group has to run before GameLogicRegister().
void BootstrapState::AchievementRegister() {
    using Services::AchievementsService::AchievementsService;
    using Services::AchievementsService::IAchievementsService;
    using Services::DataManagementService::IGlobalDatabaseService;
    _services.RegisterSingle<IAchievementsService>(
        std::make_unique<AchievementsService>(_services.Single<IGlobalDatabaseService>()));
}

// No constructor call in the registration methods takes INotificationsService, so its place
// decides only its turn in the initialisation pass: after the achievements and before the adverts.
void BootstrapState::NotificationsRegister() {
    using Services::NotificationsService::INotificationsService;
    using Services::NotificationsService::NotificationsService;
    _services.RegisterSingle<INotificationsService>(std::make_unique<NotificationsService>());
}

// The level logic, the extra cell, the row, the collector and the taps. The services of the rewards and the
// adverts that the level logic takes are registered before it, as they arrive.
void BootstrapState::GameLogicRegister() {
    using Ads::IGlobalAdService;
    using Factory::IGameFactory;
    using Factory::IHolderFactory;
    using Services::GameLogic;
    using Services::IGameLogic;
    using Services::AchievementsService::IAchievementsService;
    using Services::AudioService::IAudioService;
    using Services::CollectService::ICollector;
    using Services::CollectService::ModelCollector;
    using Services::DataManagementService::IGlobalDatabaseService;
    using Services::ExtraCellService::ExtraCellService;
    using Services::ExtraCellService::IExtraCellService;
    using Services::FirebaseService::IAnalyticService;
    using Services::InputService::IInputService;
    using Services::InputService::InputService;
    using Services::ModelHoldersService::HolderService;
    using Services::ModelHoldersService::IHolder;
    using Services::PiggyBank::IPiggyBankService;
    using UIManagement::UIWindows::IWindowsService;
    // Head of a chain: the level logic goes into the holder service, both of them go into the
    // collector, and the collector and the holder go into the input service. These registrations
    // cannot swap places.
    _services.RegisterSingle<IGameLogic>(std::make_unique<GameLogic>(
        _services.Single<IGameFactory>(), _services.Single<IWindowsService>(),
        _services.Single<IGlobalDatabaseService>(), _services.Single<IAchievementsService>(),
        _services.Single<IGlobalAdService>(), _services.Single<IPiggyBankService>()));
    // Does not depend on the level logic; it only has to precede HolderService, which takes it.
    _services.RegisterSingle<IExtraCellService>(std::make_unique<ExtraCellService>(
        _services.Single<IAudioService>(), _services.Single<IGlobalDatabaseService>()));
    _services.RegisterSingle<IHolder>(std::make_unique<HolderService>(
        _services.Single<IHolderFactory>(), _services.Single<IGameLogic>(),
        _services.Single<IGlobalDatabaseService>(), _services.Single<IAnalyticService>(),
        _services.Single<IExtraCellService>()));
    _services.RegisterSingle<ICollector>(std::make_unique<ModelCollector>(
        _services.Single<IGameLogic>(), _services.Single<IHolder>(), _services.Single<IPiggyBankService>()));
    _services.RegisterSingle<IInputService>(std::make_unique<InputService>(
        _services.Single<ICollector>(), _services.Single<IWindowsService>(), _services.Single<IHolder>()));
}

// No booster takes another one, so the three could change places among themselves; that would
// alter only their turn in the initialisation pass.
void BootstrapState::BoosterRegister() {
    using Services::IGameLogic;
    using Services::BoosterService::AutoCollectBooster;
    using Services::BoosterService::IAutoCollectBooster;
    using Services::BoosterService::IShuffleBooster;
    using Services::BoosterService::IUndoBooster;
    using Services::BoosterService::ShuffleBooster;
    using Services::BoosterService::UndoBooster;
    using Services::CollectService::ICollector;
    using Services::DataManagementService::IGlobalDatabaseService;
    using Services::ModelHoldersService::IHolder;
    using UIManagement::UIWindows::IWindowsService;
    _services.RegisterSingle<IUndoBooster>(
        std::make_unique<UndoBooster>(_services.Single<ICollector>(), _services.Single<IWindowsService>(),
                                      _services.Single<IGlobalDatabaseService>()));
    _services.RegisterSingle<IAutoCollectBooster>(std::make_unique<AutoCollectBooster>(
        _services.Single<ICollector>(), _services.Single<IWindowsService>(), _services.Single<IGameLogic>(),
        _services.Single<IHolder>(), _services.Single<IGlobalDatabaseService>()));
    _services.RegisterSingle<IShuffleBooster>(
        std::make_unique<ShuffleBooster>(_services.Single<IGameLogic>(), _services.Single<IWindowsService>(),
                                         _services.Single<IGlobalDatabaseService>()));
}

// The show condition is registered first because AdsService takes it. AdsService also gets the
// coroutine runner directly, as that is not a service in the container.
void BootstrapState::AdRegister() {
    using Ads::AdsService;
    using Ads::AdsShowCondition;
    using Ads::IAdsShowCondition;
    using Ads::IGlobalAdService;
    using Services::DataManagementService::IGlobalDatabaseService;
    using UIManagement::UIWindows::IWindowsService;
    using UIManagement::WaitingScreen::IWaitingScreenService;
    _services.RegisterSingle<IAdsShowCondition>(
        std::make_unique<AdsShowCondition>(_services.Single<IGlobalDatabaseService>()));
    _services.RegisterSingle<IGlobalAdService>(std::make_unique<AdsService>(
        _coroutineRunner, _services.Single<IWaitingScreenService>(), _services.Single<IWindowsService>(),
        _services.Single<IAdsShowCondition>()));
}

void BootstrapState::DailyRewardRegister() {
    using Ads::IGlobalAdService;
    using Services::DailyRewardService::DailyRewardService;
    using Services::DailyRewardService::IDailyRewardService;
    using Services::DataManagementService::IGlobalDatabaseService;
    _services.RegisterSingle<IDailyRewardService>(std::make_unique<DailyRewardService>(
        _services.Single<IGlobalDatabaseService>(), _services.Single<IGlobalAdService>()));
}

// Saving on quit and focus loss comes last, so it exists only once every other service is initialised.
void BootstrapState::ShopRegister() {
    using Ads::IGlobalAdService;
    using Services::DataManagementService::DatabaseProvideService;
    using Services::DataManagementService::IDatabaseProvideService;
    using Services::DataManagementService::IGlobalDatabaseService;
    using Services::ShopServices::IShopService;
    using Services::ShopServices::ShopService;
    _services.RegisterSingle<IShopService>(std::make_unique<ShopService>(
        _services.Single<IGlobalDatabaseService>(), _services.Single<IGlobalAdService>()));
    _services.RegisterSingle<IDatabaseProvideService>(
        std::make_unique<DatabaseProvideService>(_services.Single<IGlobalDatabaseService>()));
}

// The next step hangs on the loader's callback, so StartLoadLobby() starts only once the start
// scene is reported loaded. It is started through _routines so that it cannot outlive this state,
// which it uses. The final true lets the scene become active without waiting for
// SetAllowSceneActivation().
void BootstrapState::Enter() {
    _sceneLoader.Load(
        StartScene, [this] { _routines.Start(StartLoadLobby()); }, true);
}

Engine::Task<> BootstrapState::StartLoadLobby() {
    co_await Engine::EndOfFrame();
    const auto windowsFactory = _services.Single<IWindowsFactory>();
    // Called by hand because the pass over the services starts only in Exit(), which comes after
    // the wait below.
    windowsFactory->Initialization();
    // Neither the lobby nor the level is entered until the factory reports its templates loaded.
    // The lambda holds its own copy of the service pointer.
    co_await Engine::WaitUntil([windowsFactory] { return windowsFactory->IsLoad(); });
    Engine::StartupTrace::Mark("window templates loaded");
    Debug::Log("HERE Initialization finished");
    // Only the presence of the key counts. On the first launch it is missing, so it is written and
    // the game goes straight to a level; on a later launch that finds it, the lobby opens instead.
    if (Engine::PlayerPrefs::HasKey(FirstOpenKey)) {
        Debug::Log("HERE start EnterLobby");
        EnterLobby();
        // Marks only that the call came back. The pass started by Exit() yields a frame after each
        // service, so most of it is still ahead at this point.
        Debug::Log("HERE finish EnterLobby");
    } else {
        // The stored 0 is not a "no": code that read the value instead of calling HasKey() would
        // mistake an opened game for a new one.
        Engine::PlayerPrefs::SetInt(FirstOpenKey, 0);
        Debug::Log("HERE start EnterGame");
        EnterGame();
        Debug::Log("HERE finish EnterGame");
    }
}

// Before LobbyState::Enter() runs, the machine calls Exit() on this state, and that is what sets
// off the service initialisation.
void BootstrapState::EnterLobby() {
    _stateMachine.Enter<LobbyState, std::string>("Bootstrap");
}

// LoadLevelState parses this word to decide whether its scene must wait for the services, so it
// has to stay in step with ParseLoadingScene().
void BootstrapState::EnterGame() {
    _stateMachine.Enter<LoadLevelState, std::string>("Bootstrap");
}

// Returns without waiting for the pass, and the machine goes straight on to the next state's
// Enter(). StartLoadLobby() is still running further up the call stack and belongs to the same
// _routines, so stopping them here would cut off the very routine that asked for the change.
void BootstrapState::Exit() {
    _routines.Start(ExitRoutine());
}

// Awaits the whole pass before deciding anything, so a failure early in the list is reported only
// after the remaining services have had their turn.
Engine::Task<> BootstrapState::ExitRoutine() {
    co_await ServiceInitialization();
    // A game that cannot go on says so over the start scene, and the next scene is never let in.
    if (const auto error = _startUpFailure.Problem(_services)) {
        StartUpFailure::Show(_services, *error);
        co_return;
    }
    // Counterpart of the false that LoadLevelState passes to Load() when it is entered from
    // Bootstrap: a scene held back that way becomes active only after this call.
    _sceneLoader.SetAllowSceneActivation();
}

// Goes through the services in registration order, so those registered earlier have already had
// their turn when a service is initialised, though one of them may have failed.
Engine::Task<> BootstrapState::ServiceInitialization() {
    // A copy: the pass spans frames, and nothing may be registered meanwhile, but the list must not move.
    const std::vector<Services::AllServices::Entry> entries = _services.Entries();
    for (const auto& entry : entries) {
        // A failing service is logged and the pass goes on; the player is told once it is over.
        try {
            // The call is not awaited: the pass moves on when it returns, even if the service has
            // started work that takes longer. A service reports failure by throwing an exception
            // derived from std::exception.
            entry.service->Initialization();
        } catch (const std::exception& error) {
            Debug::LogError("Service failed " + entry.fullName + ": " + error.what());
            _startUpFailure.ServiceFailed(entry.fullName, error.what());
        }
        // Reached after a failure as well, so this line means that the service had its turn, not
        // that it succeeded.
        Debug::Log("Service finish " + entry.fullName);
        // The check spares building the label when tracing is off.
        if (Engine::StartupTrace::Enabled()) {
            Engine::StartupTrace::Mark("Initialization " + entry.fullName);
        }
        // Gives the frame back after each service so that start-up does not freeze in one long
        // step. With just the 32 registrations made above, the pass takes at least 32 frames,
        // about half a second at 60 frames a second.
        co_await Engine::EndOfFrame();
    }
}

} // namespace States
