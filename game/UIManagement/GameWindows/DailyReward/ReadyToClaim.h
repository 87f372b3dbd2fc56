#pragma once

#include "game/UIManagement/GameWindows/DailyReward/DailyRewardState.h"

namespace UIManagement::GameWindows::DailyReward {

// A step view whose day is the one to claim now: its background, nothing more.
class ReadyToClaim final : public DailyRewardState {
public:
    explicit ReadyToClaim(DailyRewardEntity& entity) : DailyRewardState(entity, EnumState::ReadyToClaim) {}
};

} // namespace UIManagement::GameWindows::DailyReward
