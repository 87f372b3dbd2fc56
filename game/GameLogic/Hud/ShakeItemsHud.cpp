/*
 * Update counts the idle time down and starts the hint coroutine when it runs out; input or the
 * coroutine's own end resets the state for the next wait.
 */
#include "game/GameLogic/Hud/ShakeItemsHud.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/tasks/Awaitables.h"

#include <utility>

namespace GameLogic {

void ShakeItemsHud::Construct(Services::DataManagementService::IUserDatabaseProvider& userDatabaseProvider,
                              Services::ServicePtr<UIManagement::UIWindows::IWindowsService> windowsService) {
    _userDatabaseProvider = &userDatabaseProvider;
    _windowsService = windowsService;
}

void ShakeItemsHud::Update() {
    if (_userDatabaseProvider == nullptr) {
        return;
    }
    if (_timeAfk > 0.0F && !_windowsService->TopmostWindow()) {
        _timeAfk -= Engine::Time::DeltaTime();
    }
    // Checked before the start condition, so a key in the very frame the wait runs out refills it
    // and no hint appears.
    if (Engine::Input::AnyKey()) {
        StopHint();
    }
    // The idle time stays at or below zero while the hint shows, so _isShake is what prevents a
    // second coroutine.
    if (_userDatabaseProvider->CurrentLevel() >= FirstLevel && _timeAfk <= 0.0F && !_isShake) {
        _showShakeIt = StartCoroutine(ShowShakeIt());
    }
}

void ShakeItemsHud::StopHint() {
    if (_showShakeIt) {
        StopCoroutine(std::exchange(_showShakeIt, {}));
    }
    if (shakeItGO) {
        shakeItGO->SetActive(false);
    }
    _isShake = false;
    _timeAfk = IdleSeconds;
}

Engine::Task<> ShakeItemsHud::ShowShakeIt() {
    _isShake = true;
    if (shakeItGO) {
        shakeItGO->SetActive(true);
    }
    co_await Engine::Delay(ShowSeconds);
    if (shakeItGO) {
        shakeItGO->SetActive(false);
    }
    _isShake = false;
    _timeAfk = IdleSeconds;
    // Drops the handle of the finishing coroutine, so a later StopHint does not try to stop it.
    _showShakeIt = {};
    Engine::Debug::Log("ShowShakeIt finish");
}

} // namespace GameLogic
