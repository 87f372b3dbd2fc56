#pragma once

#include "engine/core/Ref.h"
#include "game/Services/AchievementsService/IAchievementEntity.h"

#include <vector>

namespace Services::AchievementsService {

// Binds the rows of the achievements' window to the saved records and keeps them sorted.
class IAchievementsFactory {
public:
    virtual ~IAchievementsFactory() = default;
    virtual void
    SetupAchievementsEntities(std::vector<Engine::Ref<IAchievementEntity>> achievementEntities) = 0;
    // Sorts the bound rows again: claimable first, then in progress, not started, finished last.
    virtual void UpdateAchievements() = 0;
};

} // namespace Services::AchievementsService
