#pragma once

#include "engine/tasks/RoutineOwner.h"
#include "engine/tasks/Task.h"
#include "game/States/IExitableState.h"

namespace Services {
class AllServices;
}
namespace Infrastructure {
class ICoroutineRunner;
class SceneLoader;
} // namespace Infrastructure

namespace States {

class GameStateMachine;

// The first state: fixes the engine options, builds and registers every service in a fixed order, loads the
// start scene and waits for the window templates; then goes to the first level (very first launch) or the
// lobby. Leaving it initialises the services, one per frame, before the next scene may become active.
class BootstrapState : public IState {
public:
    static constexpr const char* StartScene = "Start";
    static constexpr const char* LobbyScene = "Lobby";
    static constexpr const char* GameScene = "Game";
    static constexpr const char* FirstOpenKey = "FirstOpen";

    BootstrapState(GameStateMachine& stateMachine, Infrastructure::SceneLoader& sceneLoader,
                   Services::AllServices& services, Infrastructure::ICoroutineRunner& coroutineRunner);

    void Enter() override;
    void Exit() override;

private:
    void RegisterServices();
    void DatabaseRegister();
    void WindowsServiceRegister();
    void AudioRegister();
    void FirebaseRegister();
    void EndLevelRegister();
    void FactoriesRegister();
    void AchievementRegister();
    void NotificationsRegister();
    void AdRegister();
    void DailyRewardRegister();
    void GameLogicRegister();
    void BoosterRegister();
    void ShopRegister();

    Engine::Task<> StartLoadLobby();
    void EnterLobby();
    void EnterGame();
    Engine::Task<> ExitRoutine();
    Engine::Task<> ServiceInitialization();

    GameStateMachine& _stateMachine;
    Infrastructure::SceneLoader& _sceneLoader;
    Services::AllServices& _services;
    Infrastructure::ICoroutineRunner& _coroutineRunner;
    int _maxLayersCount;
    // Its routines touch the state: they end with it.
    Engine::RoutineOwner _routines;
};

} // namespace States
