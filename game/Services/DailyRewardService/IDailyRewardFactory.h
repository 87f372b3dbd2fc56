#pragma once

#include "engine/core/Ref.h"
#include "game/Services/DailyRewardService/IDailyRewardEntity.h"

#include <span>

namespace Services::DailyRewardService {

// Binds the window's step views to the days of the ladder.
class IDailyRewardFactory {
public:
    virtual ~IDailyRewardFactory() = default;
    // View i shows day i.
    virtual void ConstructEntities(std::span<const Engine::Ref<IDailyRewardEntity>> entities) = 0;
    virtual void UpdateStateEntities(std::span<const Engine::Ref<IDailyRewardEntity>> entities) = 0;
};

} // namespace Services::DailyRewardService
