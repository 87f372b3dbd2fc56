#include "game/Services/DailyRewardService/DailyRewardService.h"

#include "engine/core/Log.h"
#include "game/Services/AllServices.h"
#include "game/Services/DailyRewardService/DailyRewardFactory.h"
#include "game/Services/DailyRewardService/DailyRewardOpener.h"
#include "game/Services/DailyRewardService/DailyRewardPrefs.h"
#include "game/Services/DailyRewardService/DailyRewardReceiver.h"
#include "game/Services/DataManagementService/IConfigDatabaseProvider.h"
#include "game/Services/DataManagementService/IUserDatabaseProvider.h"
#include "game/UIManagement/GameWindows/DailyRewardWindow.h"

namespace Services::DailyRewardService {

namespace {

using DataManagementService::IDailyRewardData;
using DataManagementService::IDailyRewardProvider;
using DataManagementService::IIncreaseCurrency;
using UIManagement::GameWindows::DailyRewardWindow;

} // namespace

DailyRewardService::DailyRewardService(
    ServicePtr<DataManagementService::IGlobalDatabaseService> globalDatabaseService,
    ServicePtr<Ads::IGlobalAdService> adService)
    : _globalDatabaseService(globalDatabaseService), _adService(adService),
      // The flags and timer live in the preferences store alone, so a screen that shows the countdown before
      // the initialisation pass (a lobby built while the game starts) reads them instead of nothing.
      _prefs(std::make_unique<DailyRewardPrefs>()) {
    const auto& services = AllServices::Container();
    _analyticService = services.Single<FirebaseService::IAnalyticService>();
    _audioService = services.Single<AudioService::IAudioService>();
    _windowsService = services.Single<UIManagement::UIWindows::IWindowsService>();
}

// The user database is at once the progress, the currency and the ladder; the configuration also holds the
// ladder's rows.
void DailyRewardService::Initialization() {
    auto& progress = _globalDatabaseService->UserDatabase();
    auto& days = dynamic_cast<IDailyRewardProvider&>(progress);
    _receiver = std::make_unique<DailyRewardReceiver>(
        dynamic_cast<IIncreaseCurrency&>(progress),
        dynamic_cast<const IDailyRewardData&>(_globalDatabaseService->ConfigDatabase()));
    _opener = std::make_unique<DailyRewardOpener>(*_prefs, days);
    _factory = std::make_unique<DailyRewardFactory>(days);
}

void DailyRewardService::SetupEntities(std::vector<Engine::Ref<IDailyRewardEntity>> dailyRewardEntities) {
    _dailyRewardEntities = std::move(dailyRewardEntities);
    _factory->ConstructEntities(_dailyRewardEntities);
}

void DailyRewardService::UpdateStateEntities() {
    _factory->UpdateStateEntities(_dailyRewardEntities);
}

void DailyRewardService::GetReward(ClaimType claimType, std::function<void()> onSuccess) {
    if (!IsReadyToClaim()) {
        return;
    }
    const int factor = claimType == ClaimType::DoubleClaim ? 2 : 1;
    _audioService->Play(AudioService::SoundName::DailyStatusChange);
    switch (claimType) {
    case ClaimType::CommonClaim:
        Claim(claimType, factor, onSuccess);
        break;
    case ClaimType::DoubleClaim:
        _adService->ShowRewarded([this, claimType, factor, onSuccess = std::move(onSuccess)] {
            Claim(claimType, factor, onSuccess);
        });
        break;
    }
}

// A reward granted after the step was claimed otherwise (a second tap on the double claim, say) pays nothing.
void DailyRewardService::Claim(ClaimType claimType, int factor, const std::function<void()>& onSuccess) {
    if (!IsReadyToClaim()) {
        return;
    }
    const int day = _opener->GetClaimedDay();
    _receiver->ReceiveReward(day, factor);
    _analyticService->LogDailyReward(claimType == ClaimType::DoubleClaim
                                         ? FirebaseService::Helpers::ClaimType::rewarded
                                         : FirebaseService::Helpers::ClaimType::normal,
                                     day);
    _prefs->SetRewardTimer();
    _opener->SetClaimed();
    UpdateStateEntities();
    _audioService->Play(AudioService::SoundName::DailyReward);
    if (onSuccess) {
        onSuccess();
    }
    _onClaim.Raise();
}

// Whether a step is due does not matter here: the window itself marks the next step when one is.
void DailyRewardService::FirstOpenDailyWindow() {
    Engine::Debug::Log("FirstOpenDailyWindow");
    if (_globalDatabaseService->UserDatabase().CurrentLevel() < FirstLevelOfWindow ||
        _prefs->IsFirstTimeShownDailyReward()) {
        return;
    }
    _windowsService->OpenInCurrentLayer<DailyRewardWindow>();
    _prefs->SetFirstShow();
}

Engine::Task<> DailyRewardService::OpenWindowIfReadyToClaim() {
    if (!_opener->TryOpenReward()) {
        co_return;
    }
    co_await OpenWhenCanOpen();
}

// A due step is marked ready even when the window then stays shut.
Engine::Task<> DailyRewardService::OpenWindowFirstIfReadyToClaim() {
    if (!_opener->TryOpenReward() || _prefs->IsFirstTimeShownDailyReward()) {
        co_return;
    }
    co_await OpenWhenCanOpen();
}

Engine::Task<> DailyRewardService::OpenWhenCanOpen() {
    _prefs->SetFirstShow();
    co_await _windowsService->WaitUntilCanOpen();
    _windowsService->OpenInCurrentLayer<DailyRewardWindow>();
}

} // namespace Services::DailyRewardService
