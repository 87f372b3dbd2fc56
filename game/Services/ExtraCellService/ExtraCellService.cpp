/*
 * Opens or closes the cell by the stored advert moment and starts or stops the on-screen timer to
 * match. Initialization has to run first, because every time check goes through the preferences
 * object it creates. Expiry is worked out anew from the stored moment at each check, never from
 * the timer.
 */
#include "game/Services/ExtraCellService/ExtraCellService.h"

#include "engine/core/CompositeFormat.h"
#include "engine/core/Log.h"
#include "game/Services/DataManagementService/GameplayData.h"

namespace Services::ExtraCellService {

namespace {
constexpr const char* CountdownFormat = "{1:00}:{2:00}";
}

ExtraCellService::ExtraCellService(
    ServicePtr<AudioService::IAudioService> audioService,
    ServicePtr<DataManagementService::IGlobalDatabaseService> globalDatabaseService)
    : _audioService(audioService), _globalDatabaseService(globalDatabaseService) {}

void ExtraCellService::Initialization() {
    _extraCellPrefs = std::make_unique<ExtraCellPrefs>();
    _userDatabaseProvider = &_globalDatabaseService->UserDatabase();
    // Sets the flag quietly: no event is raised and no countdown starts until
    // CheckForOpenExtraCell runs.
    _isOpenExtraCell = IsTimerActive();
}

bool ExtraCellService::IsTimerActive() const {
    const auto timer = _extraCellPrefs->GetRewardTimer();
    // Exactly zero counts as over, which is also what a stored moment in the future gives.
    return timer.found && timer.seconds > 0.0;
}

void ExtraCellService::CheckForOpenExtraCell() {
    if (IsTimerActive()) {
        MarkOpen(DataManagementService::CellType::add_video);
        StartCountdown();
    } else {
        _isOpenExtraCell = false;
        StopCountdown();
    }
    // Raised last, after OnTimerActive, so listeners find the flag and the countdown already
    // settled.
    _onOpenedExtraCell.Raise(_isOpenExtraCell);
}

void ExtraCellService::OpenExtraCellForAd() {
    // The moment must be stored before the check, which reads it back to decide.
    _extraCellPrefs->SetTimer();
    CheckForOpenExtraCell();
    _audioService->Play(AudioService::SoundName::CellStatusChange);
}

void ExtraCellService::SetActiveTimer(bool value) {
    if (!_timer) {
        return;
    }
    if (value) {
        _timer->StartTimer();
    } else {
        _timer->PauseTimer();
    }
}

void ExtraCellService::MarkOpen(DataManagementService::CellType type) {
    Engine::Debug::Log(
        Engine::CompositeFormat::Format("OpenExtraCell {0}", DataManagementService::ToString(type))
            .value_or("OpenExtraCell"));
    // The analytics read this cell type for their cell parameter.
    DataManagementService::GameplayData::SetCellType(type);
    _isOpenExtraCell = true;
}

void ExtraCellService::StartCountdown() {
    const auto reward = _extraCellPrefs->GetRewardTimer();
    if (!reward.found) {
        return;
    }
    // The old timer is released before the assignment below destroys it. The callback looks _timer
    // up when it fires, so it releases whichever timer is current then.
    if (_timer) {
        _timer->Release();
    }
    // Reaching zero only stops the countdown: the cell stays open until the next check.
    _timer = std::make_unique<TimerService::Timer>(
        static_cast<float>(reward.seconds), _timerText, [this] { _timer->Release(); }, nullptr);
    _timer->SetTimerFormat(CountdownFormat).StartTimer();
    _onTimerActive.Raise(true);
}

void ExtraCellService::StopCountdown() {
    if (_timer) {
        _timer->Release();
    }
    _onTimerActive.Raise(false);
}

} // namespace Services::ExtraCellService
