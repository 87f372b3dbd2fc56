#pragma once

#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "game/GoogleSheets/GoogleSheetsSettings/ConfigRecords.h"
#include "game/Services/DataManagementService/ProgressTypes.h"
#include "game/Services/DataManagementService/UserRecords.h"

#include <memory>

namespace Services::AchievementsService {

class IAchievementsService;

// What the achievements' factory asks of one row of the window. The row is a scene object: Life() is its
// object's, so that the factory's references to it go empty when the window is destroyed.
class IAchievementEntity {
public:
    virtual ~IAchievementEntity() = default;

    [[nodiscard]] virtual std::weak_ptr<const Engine::LifeToken> Life() const = 0;
    // Shows the record's progress against the configured ladder and pays claims through the service.
    virtual void Construct(DataManagementService::AchievementsData& data,
                           const GoogleSheets::GoogleSheetsSettings::AchievementsParams& params,
                           IAchievementsService& service) = 0;
    [[nodiscard]] virtual DataManagementService::AchievementsStatus Status() const = 0;
    // Finished since it was last sorted: it waits in place before it moves to the end, so it moves after the
    // rows finished before it, which would otherwise rise above the others while it waits.
    [[nodiscard]] virtual bool FinishesNow() const { return false; }
    // Moves the row to the end of its siblings (after its finishing animation, when it was finished just
    // now).
    virtual Engine::Task<> SetSiblingIndex() = 0;
};

} // namespace Services::AchievementsService
