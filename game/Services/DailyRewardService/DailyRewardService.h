/*
 * Runs the daily reward from the due check to the payment and the window. TryOpenReward marks a
 * step through the opener, GetReward leads to Claim at once or from the advert's callback, and
 * Claim pays through the receiver and restarts the timer in the prefs. Initialization must come
 * before any call that uses the opener, receiver or factory, since those pointers are empty until
 * then.
 */
#pragma once

#include "engine/core/Event.h"
#include "game/Ads/IGlobalAdService.h"
#include "game/Services/AudioService/IAudioService.h"
#include "game/Services/DailyRewardService/IDailyRewardFactory.h"
#include "game/Services/DailyRewardService/IDailyRewardOpener.h"
#include "game/Services/DailyRewardService/IDailyRewardPrefs.h"
#include "game/Services/DailyRewardService/IDailyRewardReceiver.h"
#include "game/Services/DailyRewardService/IDailyRewardService.h"
#include "game/Services/DataManagementService/IGlobalDatabaseService.h"
#include "game/Services/FirebaseService/IAnalyticService.h"
#include "game/Services/ServicePtr.h"
#include "game/UIManagement/UIWindows/IWindowsService.h"

#include <memory>

namespace Services::DailyRewardService {

class DailyRewardService final : public IDailyRewardService {
public:
    // Tested by FirstOpenDailyWindow alone: at current level 2 it returns, at 3 it goes on to the
    // shown flag.
    static constexpr int FirstLevelOfWindow = 3;

    DailyRewardService(ServicePtr<DataManagementService::IGlobalDatabaseService> globalDatabaseService,
                       ServicePtr<Ads::IGlobalAdService> adService);

    // Creates the prefs, the receiver, the opener and the factory, in that order.
    void Initialization() override;

    void SetupEntities(std::vector<Engine::Ref<IDailyRewardEntity>> dailyRewardEntities) override;
    void GetReward(ClaimType claimType, std::function<void()> onSuccess) override;
    void TryOpenReward() override { _opener->TryOpenReward(); }
    void UpdateStateEntities() override;
    [[nodiscard]] bool IsReadyToClaim() const override { return _opener->IsReadyToClaim(); }
    [[nodiscard]] RewardTimer GetRewardTimer() const override { return _prefs->GetRewardTimer(); }
    [[nodiscard]] Engine::Event<>& OnClaim() override { return _onClaim; }
    void FirstTimeShowLog() override { _prefs->SetFirstShow(); }
    void FirstOpenDailyWindow() override;
    Engine::Task<> OpenWindowIfReadyToClaim() override;
    Engine::Task<> OpenWindowFirstIfReadyToClaim() override;

private:
    // Reads the day before SetClaimed, because GetClaimedDay throws once no step is ready.
    void Claim(ClaimType claimType, int factor, const std::function<void()>& onSuccess);
    // Sets the shown flag before waiting, so OpenWindowFirstIfReadyToClaim called during the wait
    // opens no second window.
    Engine::Task<> OpenWhenCanOpen();

    ServicePtr<DataManagementService::IGlobalDatabaseService> _globalDatabaseService;
    ServicePtr<Ads::IGlobalAdService> _adService;
    ServicePtr<FirebaseService::IAnalyticService> _analyticService;
    ServicePtr<AudioService::IAudioService> _audioService;
    ServicePtr<UIManagement::UIWindows::IWindowsService> _windowsService;
    // Declared before the opener, which refers to it, so it is destroyed after it.
    std::unique_ptr<IDailyRewardPrefs> _prefs;
    std::unique_ptr<IDailyRewardReceiver> _receiver;
    std::unique_ptr<IDailyRewardOpener> _opener;
    std::unique_ptr<IDailyRewardFactory> _factory;
    // Replaced whole by each SetupEntities. Entries go empty with their window and the factory
    // skips them, so a claim can finish after the window is gone.
    std::vector<Engine::Ref<IDailyRewardEntity>> _dailyRewardEntities;
    Engine::Event<> _onClaim;
};

} // namespace Services::DailyRewardService
