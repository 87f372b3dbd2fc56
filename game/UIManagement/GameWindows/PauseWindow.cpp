/*
 * Connects the pause window's buttons and switches and keeps the extra cell's timer off while the
 * level is paused. OnConstruct binds the switches, Start connects the buttons and turns the timer
 * off, and OnDisable turns it on again.
 */
#include "game/UIManagement/GameWindows/PauseWindow.h"

#include "engine/ui/Toggle.h"
#include "game/GameLogic/ReloadScene.h"
#include "game/Services/AllServices.h"
#include "game/Services/AudioService/IAudioService.h"
#include "game/Services/AudioService/IVibrationService.h"
#include "game/Services/ExtraCellService/IExtraCellService.h"
#include "game/States/GameStateMachine.h"
#include "game/States/LobbyState.h"
#include "game/Tools/Buttons/CustomButton.h"
#include "game/UIManagement/GameWindows/TutorialWindow.h"
#include "game/UIManagement/UIWindows/IWindowsService.h"

#include <string>

namespace UIManagement::GameWindows {

void PauseWindow::Start() {
    continueBtn->Init().AddListener([this] { _windowsService->CloseTopmostWindow({}); });
    homeBtn->Init().AddListener([this] { LoadLobby(); });
    restartBtn->Init().AddListener([this] { Restart(); });
    howToPlay->Init().AddListener(
        [this] { _windowsService->OpenInCurrentLayer<TutorialWindow>(TutorialType::HowToPlay); });

    _extraCellService = _services->Single<Services::ExtraCellService::IExtraCellService>();
    // Paired with the call in OnDisable: whichever way the window goes, the timer comes back there
    // and not in the button handlers.
    _extraCellService->SetActiveTimer(false);
}

// The switches show their settings before the window is first drawn, which comes before its Start.
void PauseWindow::OnConstruct() {
    Services::AllServices& services = *_services;
    _vibration = services.Single<Services::AudioService::IVibrationService>();
    _audioService = services.Single<Services::AudioService::IAudioService>();
    // Both services must be fetched before this line, as Bind is handed them along with the
    // switches.
    _toggles.Bind(music.Value(), sound.Value(), vibration.Value(), _audioService, _vibration);
}

// Asked of the registry again: a game that quits while paused has let its services go before its windows.
void PauseWindow::OnDisable() {
    // If the window is disabled before Start has fetched the service, the timer was never turned
    // off and there is nothing to undo.
    if (!_extraCellService || !_services) {
        return;
    }
    if (const auto extraCell = _services->Single<Services::ExtraCellService::IExtraCellService>()) {
        extraCell->SetActiveTimer(true);
    }
}

void PauseWindow::Restart() {
    // Taken before the window closes, so that the reload afterwards need not read a member of the
    // closed window.
    GameLogic::ReloadScene& reload = reloader.Value();
    _windowsService->CloseTopmostWindow({});
    reload.ReloadLevel();
}

void PauseWindow::LoadLobby() {
    _stateMachine->Enter<States::LobbyState, std::string>("Game");
}

} // namespace UIManagement::GameWindows
