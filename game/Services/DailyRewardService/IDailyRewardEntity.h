#pragma once

#include "engine/core/Ref.h"
#include "game/Services/DataManagementService/UserRecords.h"

#include <memory>

namespace Services::DailyRewardService {

// What the daily reward's factory asks of one step view of the window. The view is a scene object: Life() is
// its object's, so that references to it go empty when the window is destroyed.
class IDailyRewardEntity {
public:
    virtual ~IDailyRewardEntity() = default;

    [[nodiscard]] virtual std::weak_ptr<const Engine::LifeToken> Life() const = 0;
    // Binds the view to its day and shows the day's state.
    virtual void Construct(DataManagementService::DailyRewardData& data) = 0;
    // Shows the state its day is in now.
    virtual void SetState() = 0;
};

} // namespace Services::DailyRewardService
