/*
 * Turns a day's state value into the state object that shows it. The constructor registers the
 * three objects and enters one, so building the machine already changes the view and its day.
 */
#include "game/UIManagement/GameWindows/DailyReward/DailyRewardStateMachine.h"

#include "game/UIManagement/GameWindows/DailyReward/Claimed.h"
#include "game/UIManagement/GameWindows/DailyReward/NotClaimed.h"
#include "game/UIManagement/GameWindows/DailyReward/ReadyToClaim.h"

namespace UIManagement::GameWindows::DailyReward {

using Services::DataManagementService::DailyRewardEnumState;

DailyRewardStateMachine::DailyRewardStateMachine(DailyRewardEntity& entity, DailyRewardEnumState state) {
    AddState(std::make_unique<NotClaimed>(entity));
    AddState(std::make_unique<ReadyToClaim>(entity));
    AddState(std::make_unique<Claimed>(entity));
    // Comes last because Enter finds states by type among those added.
    SetState(state);
}

// Setting the active state again exits and re-enters it. A value outside the three leaves the
// machine as it is.
void DailyRewardStateMachine::SetState(DailyRewardEnumState state) {
    switch (state) {
    case DailyRewardEnumState::NotClaimed:
        Enter<NotClaimed>();
        break;
    case DailyRewardEnumState::ReadyToClaim:
        Enter<ReadyToClaim>();
        break;
    case DailyRewardEnumState::Claimed:
        Enter<Claimed>();
        break;
    }
}

} // namespace UIManagement::GameWindows::DailyReward
