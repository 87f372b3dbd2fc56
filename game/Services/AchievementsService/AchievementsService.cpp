/*
 * Adds reported progress to the saved record of the matching type, pays claims, and raises the
 * mark event with whether anything is claimable. A routine reports play time one minute at a time
 * through the same method that other callers use. Initialization() creates the factory that
 * SetupEntities() and Claim() call, so it must run before them. The records are fetched from the
 * database at each use, not held here.
 */
#include "game/Services/AchievementsService/AchievementsService.h"

#include "engine/core/CompositeFormat.h"
#include "engine/core/Log.h"
#include "engine/tasks/Awaitables.h"
#include "game/Services/AchievementsService/AchievementsFactory.h"
#include "game/Services/AllServices.h"
#include "game/Services/DataManagementService/IUserDatabaseProvider.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace Services::AchievementsService {

using DataManagementService::AchievementsStatus;
using DataManagementService::AchievementsType;

AchievementsService::AchievementsService(
    ServicePtr<DataManagementService::IGlobalDatabaseService> globalDatabaseService)
    : _globalDatabaseService(globalDatabaseService),
      _audioService(AllServices::Container().Single<AudioService::IAudioService>()) {}

void AchievementsService::Initialization() {
    _achievementsFactory = std::make_unique<AchievementsFactory>(_globalDatabaseService, *this);
    Routines().Start(CountPlayTime());
}

Engine::Task<> AchievementsService::CountPlayTime() {
    while (true) {
        // The minute is counted after the wait, so a part of a minute left when the game ends is
        // not counted.
        co_await Engine::Delay(PlayMinuteSeconds, Engine::TimeKind::Scaled);
        IncreaseAchievementProgress(AchievementsType::TimeInGame, 1);
    }
}

// Progress keeps counting after the last goal: the records are cumulative.
void AchievementsService::IncreaseAchievementProgress(AchievementsType achievementsType, int value) {
    // If formatting fails, the bare method name is logged instead and the progress is still
    // counted.
    Engine::Debug::Log(Engine::CompositeFormat::Format("IncreaseAchievementProgress {0} {1}",
                                                       ToString(achievementsType), value)
                           .value_or("IncreaseAchievementProgress"));
    auto& records = Progress().AchievementsDates();
    const auto record = std::find_if(records.begin(), records.end(), [achievementsType](const auto& data) {
        return data.type == achievementsType;
    });
    // An unknown type throws before any record is changed and before the event is raised.
    if (record == records.end()) {
        throw std::out_of_range("No achievement record of the type " +
                                std::string(ToString(achievementsType)));
    }
    record->IncreaseValue(value);
    // Raised on every call, even when the answer is the same as last time.
    _onShowMark.Raise(IsReadyToClaim());
}

bool AchievementsService::IsReadyToClaim() const {
    const auto& records = Progress().AchievementsDates();
    return std::any_of(records.begin(), records.end(),
                       [](const auto& data) { return data.status == AchievementsStatus::ReadyToClaim; });
}

void AchievementsService::SetupEntities(std::vector<Engine::Ref<IAchievementEntity>> achievementEntities) {
    _achievementsFactory->SetupAchievementsEntities(std::move(achievementEntities));
}

void AchievementsService::Claim(int coins, std::function<void()> onSuccess) {
    // The cast is to a reference, so it throws std::bad_cast, before any sound or callback, if the
    // user database does not also implement IIncreaseCurrency.
    dynamic_cast<DataManagementService::IIncreaseCurrency&>(Progress()).IncreaseCoins(coins);
    _audioService->Play(AudioService::SoundName::AchievementStatusChange);
    if (onSuccess) {
        onSuccess();
    }
    _achievementsFactory->UpdateAchievements();
    // Evaluated after onSuccess, so a status that the callback changes is already taken into
    // account.
    _onShowMark.Raise(IsReadyToClaim());
}

DataManagementService::IUserDatabaseProvider& AchievementsService::Progress() const {
    return _globalDatabaseService->UserDatabase();
}

} // namespace Services::AchievementsService
