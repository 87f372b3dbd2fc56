#pragma once

#include "engine/tasks/RoutineOwner.h"
#include "game/Services/AchievementsService/IAchievementsFactory.h"
#include "game/Services/DataManagementService/IGlobalDatabaseService.h"
#include "game/Services/ServicePtr.h"

#include <span>

namespace Services::AchievementsService {

class IAchievementsService;

class AchievementsFactory final : public IAchievementsFactory {
public:
    AchievementsFactory(ServicePtr<DataManagementService::IGlobalDatabaseService> globalDatabaseService,
                        IAchievementsService& achievementsService);

    void SetupAchievementsEntities(std::vector<Engine::Ref<IAchievementEntity>> achievementEntities) override;
    void UpdateAchievements() override;

    // The rows in the order of their statuses: ready to claim, in progress, not started, finished (those
    // finished just now last); rows of the same status keep their order.
    [[nodiscard]] static std::vector<Engine::Ref<IAchievementEntity>>
    SortedByStatus(std::span<const Engine::Ref<IAchievementEntity>> rows);

private:
    Engine::Task<> Sort(std::vector<Engine::Ref<IAchievementEntity>> rows);

    ServicePtr<DataManagementService::IGlobalDatabaseService> _globalDatabaseService;
    IAchievementsService& _achievementsService;
    std::vector<Engine::Ref<IAchievementEntity>> _achievementEntities;
    // A sort started anew drops the one still moving rows, so two never interleave.
    Engine::RoutineOwner _sorting;
};

} // namespace Services::AchievementsService
