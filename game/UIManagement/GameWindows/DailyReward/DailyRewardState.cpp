/*
 * Holds the entry step that the day states share, passing the state's value to both the day and
 * its view.
 */
#include "game/UIManagement/GameWindows/DailyReward/DailyRewardState.h"

#include "game/UIManagement/GameWindows/DailyReward/DailyRewardEntity.h"

namespace UIManagement::GameWindows::DailyReward {

DailyRewardState::DailyRewardState(DailyRewardEntity& entity, EnumState enumState)
    : dailyRewardEntity(entity), _enumState(enumState) {}

void DailyRewardState::Enter() {
    // Must be read before ShowState replaces it with this state's own value.
    previousEnumState = dailyRewardEntity.ShownState();
    dailyRewardEntity.Data->RewardEnumState = _enumState;
    dailyRewardEntity.ShowState(_enumState);
}

} // namespace UIManagement::GameWindows::DailyReward
