#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/Services/DataManagementService/ProgressTypes.h"
#include "game/Services/IService.h"

#include <functional>
#include <string_view>
#include <vector>

namespace Services::AchievementsService {

class IAchievementEntity;

// The long-running counters with their ladders of goals: other parts of the game report progress, the
// achievements' window binds its rows and pays the claims.
class IAchievementsService : public virtual IService {
public:
    static constexpr std::string_view FullName = "Services.AchievementsService.IAchievementsService";

    // Raised with whether anything can be claimed, after every change of progress or claim.
    [[nodiscard]] virtual Engine::Event<bool>& OnShowMark() = 0;
    virtual void IncreaseAchievementProgress(DataManagementService::AchievementsType achievementsType,
                                             int value) = 0;
    // Some achievement has reached its goal and waits for its claim.
    [[nodiscard]] virtual bool IsReadyToClaim() const = 0;
    // Binds the window's rows (one per achievement, in the order of the saved records) and sorts them.
    virtual void SetupEntities(std::vector<Engine::Ref<IAchievementEntity>> achievementEntities) = 0;
    // Pays a claim's coins; onSuccess (may be empty) moves the row on to its next goal before the rows are
    // sorted again.
    virtual void Claim(int coins, std::function<void()> onSuccess) = 0;
};

} // namespace Services::AchievementsService
