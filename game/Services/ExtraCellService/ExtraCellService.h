/*
 * Ties a timed advert reward to an open flag, a countdown and two events. The stored moment
 * decides expiry, the flag keeps the last decision, and the timer serves the display, so the three
 * can differ between checks. The preferences object is null until Initialization, which must
 * therefore come before any check.
 */
#pragma once

#include "game/Services/AudioService/IAudioService.h"
#include "game/Services/DataManagementService/IGlobalDatabaseService.h"
#include "game/Services/DataManagementService/ProgressTypes.h"
#include "game/Services/ExtraCellService/ExtraCellPrefs.h"
#include "game/Services/ExtraCellService/IExtraCellService.h"
#include "game/Services/ServicePtr.h"
#include "game/Services/TimerService/Timer.h"

#include <memory>

namespace Services::ExtraCellService {

// Decides from the stored advert moment whether the extra cell is open, and runs its on-screen countdown.
// The countdown reaching zero leaves the cell open until the next check, at the next level start.
class ExtraCellService final : public IExtraCellService {
public:
    ExtraCellService(ServicePtr<AudioService::IAudioService> audioService,
                     ServicePtr<DataManagementService::IGlobalDatabaseService> globalDatabaseService);

    void Initialization() override;

    [[nodiscard]] Engine::Event<bool>& OnTimerActive() override { return _onTimerActive; }
    [[nodiscard]] Engine::Event<bool>& OnOpenedExtraCell() override { return _onOpenedExtraCell; }
    // Can differ from IsTimerActive: eleven minutes after the advert, with no check in between,
    // this is still true while IsTimerActive is false.
    [[nodiscard]] bool IsOpenExtraCell() const override { return _isOpenExtraCell; }
    // Changes the flag alone, without an event or a new countdown; the next check overwrites it.
    void SetIsOpenExtraCell(bool value) override { _isOpenExtraCell = value; }
    [[nodiscard]] bool IsTimerActive() const override;
    void CheckForOpenExtraCell() override;
    void OpenExtraCellForAd() override;
    // StartCountdown passes this text to the timer it builds, so set it before the check that
    // starts the countdown.
    void SetTimerText(Engine::Ref<Engine::Text> text) override { _timerText = text; }
    void SetActiveTimer(bool value) override;

    // The on-screen countdown, or null.
    [[nodiscard]] const TimerService::Timer* CountdownTimer() const { return _timer.get(); }

private:
    void MarkOpen(DataManagementService::CellType type);
    void StartCountdown();
    void StopCountdown();

    Engine::Event<bool> _onTimerActive;
    Engine::Event<bool> _onOpenedExtraCell;
    ServicePtr<AudioService::IAudioService> _audioService;
    ServicePtr<DataManagementService::IGlobalDatabaseService> _globalDatabaseService;
    DataManagementService::IUserDatabaseProvider* _userDatabaseProvider = nullptr;
    std::unique_ptr<ExtraCellPrefs> _extraCellPrefs;
    // Null until the first countdown starts. A stopped timer is released but kept here, so a
    // non-null pointer does not mean that a countdown is running.
    std::unique_ptr<TimerService::Timer> _timer;
    Engine::Ref<Engine::Text> _timerText;
    bool _isOpenExtraCell = false;
};

} // namespace Services::ExtraCellService
