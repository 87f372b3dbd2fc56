#pragma once

#include "engine/core/Event.h"
#include "game/Services/AchievementsService/IAchievementsFactory.h"
#include "game/Services/AchievementsService/IAchievementsService.h"
#include "game/Services/AudioService/IAudioService.h"
#include "game/Services/DataManagementService/IGlobalDatabaseService.h"
#include "game/Services/ServicePtr.h"

#include <memory>

namespace Services::AchievementsService {

// The progress lives in the saved records, one per kind of achievement; this service counts into them, pays
// their claims and counts the minutes of play from start-up to the end of the game.
class AchievementsService final : public IAchievementsService {
public:
    static constexpr double PlayMinuteSeconds = 60.0;

    explicit AchievementsService(
        ServicePtr<DataManagementService::IGlobalDatabaseService> globalDatabaseService);

    void Initialization() override;

    [[nodiscard]] Engine::Event<bool>& OnShowMark() override { return _onShowMark; }
    void IncreaseAchievementProgress(DataManagementService::AchievementsType achievementsType,
                                     int value) override;
    [[nodiscard]] bool IsReadyToClaim() const override;
    void SetupEntities(std::vector<Engine::Ref<IAchievementEntity>> achievementEntities) override;
    void Claim(int coins, std::function<void()> onSuccess) override;

private:
    // Counts a minute of game time (paused time does not count) for as long as the game runs.
    Engine::Task<> CountPlayTime();
    [[nodiscard]] DataManagementService::IUserDatabaseProvider& Progress() const;

    ServicePtr<DataManagementService::IGlobalDatabaseService> _globalDatabaseService;
    ServicePtr<AudioService::IAudioService> _audioService;
    std::unique_ptr<IAchievementsFactory> _achievementsFactory;
    Engine::Event<bool> _onShowMark;
};

} // namespace Services::AchievementsService
