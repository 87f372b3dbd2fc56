#pragma once

#include "game/UIManagement/GameWindows/DailyReward/DailyRewardState.h"

namespace UIManagement::GameWindows::DailyReward {

// A step view whose day is still to come: its background, nothing more.
class NotClaimed final : public DailyRewardState {
public:
    explicit NotClaimed(DailyRewardEntity& entity) : DailyRewardState(entity, EnumState::NotClaimed) {}
};

} // namespace UIManagement::GameWindows::DailyReward
