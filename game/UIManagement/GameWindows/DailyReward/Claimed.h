#pragma once

#include "game/UIManagement/GameWindows/DailyReward/DailyRewardState.h"

namespace UIManagement::GameWindows::DailyReward {

// A step view whose day has been paid: a check mark in place of its rewards, which pops in when the day was
// claimed just now in the open window.
class Claimed final : public DailyRewardState {
public:
    static constexpr float PopDuration = 0.35F;

    explicit Claimed(DailyRewardEntity& entity) : DailyRewardState(entity, EnumState::Claimed) {}

    void Enter() override;
    // The ladder started again: the rewards come back.
    void Exit() override;
};

} // namespace UIManagement::GameWindows::DailyReward
