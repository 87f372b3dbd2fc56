/*
 * Plays the losing sound on opening and offers two ways out, restart and home, each behind an
 * interstitial. Both hand their work to the ad service as a callback, which logs the finished
 * level and then reloads it or enters the lobby state. Start fetches the services before it
 * connects the buttons that use them.
 */
#include "game/UIManagement/GameWindows/SecondFailWindow.h"

#include "engine/ui/Button.h"
#include "game/Ads/IGlobalAdService.h"
#include "game/GameLogic/ReloadScene.h"
#include "game/Services/AllServices.h"
#include "game/Services/AudioService/IAudioService.h"
#include "game/Services/FirebaseService/IAnalyticService.h"
#include "game/States/GameStateMachine.h"
#include "game/States/LobbyState.h"
#include "game/UIManagement/UIWindows/IWindowsService.h"

#include <string>

namespace UIManagement::GameWindows {

void SecondFailWindow::OnOpening() {
    _services->Single<Services::AudioService::IAudioService>()->Play(
        Services::AudioService::SoundName::LoseWindowOpen);
}

void SecondFailWindow::Start() {
    _analyticService = _services->Single<Services::FirebaseService::IAnalyticService>();
    _adService = _services->Single<Ads::IGlobalAdService>();
    _home = homeBtn->onClick.Subscribe([this] { Home(); });
    _restart = restartBtn->onClick.Subscribe([this] { Restart(); });
}

// Both handlers capture this as a plain pointer, so they are disconnected before the base class
// cleans up.
void SecondFailWindow::OnDestroy() {
    _home.Reset();
    _restart.Reset();
    Window::OnDestroy();
}

// The stars stay as the level logic set them on opening this window: the finish event reports them.
void SecondFailWindow::Restart() {
    // The callback may run after the window has gone, so it holds a Ref it can test instead of a
    // plain this.
    const Engine::Ref<SecondFailWindow> self = this;
    _adService->ShowInterstitial([self] {
        if (!self) {
            return;
        }
        self->_analyticService->LogFinishLevel();
        // Looked up before the window closes, so a missing component throws while the window is
        // still open.
        auto* reloader = self->GetComponent<GameLogic::ReloadScene>();
        if (!reloader) {
            throw Engine::NullReferenceError("The second fail window has no ReloadScene");
        }
        self->_windowsService->CloseTopmostWindow({});
        reloader->ReloadLevel();
    });
}

void SecondFailWindow::Home() {
    const Engine::Ref<SecondFailWindow> self = this;
    _adService->ShowInterstitial([self] {
        if (!self) {
            return;
        }
        // Logged before the state change, so the event is sent ahead of anything that entering the
        // lobby does.
        self->_analyticService->LogFinishLevel();
        self->_stateMachine->Enter<States::LobbyState, std::string>("Game");
    });
}

} // namespace UIManagement::GameWindows
