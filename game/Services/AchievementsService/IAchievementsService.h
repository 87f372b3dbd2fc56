#pragma once

#include "game/Services/DataManagementService/ProgressTypes.h"
#include "game/Services/IService.h"

#include <string_view>

namespace Services::AchievementsService {

// The long-running counters with their ladders of goals. Level play only reports progress; claiming and the
// window's rows join this interface with the achievements' own screen.
class IAchievementsService : public virtual IService {
public:
    static constexpr std::string_view FullName = "Services.AchievementsService.IAchievementsService";

    virtual void IncreaseAchievementProgress(DataManagementService::AchievementsType achievementsType,
                                             int value) = 0;
};

} // namespace Services::AchievementsService
