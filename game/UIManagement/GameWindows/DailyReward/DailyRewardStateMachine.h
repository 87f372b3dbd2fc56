#pragma once

#include "game/Services/DataManagementService/UserRecords.h"
#include "game/UIManagement/GameWindows/DailyReward/DailyRewardState.h"
#include "game/UIManagement/GameWindows/DailyReward/StateMachine.h"

namespace UIManagement::GameWindows::DailyReward {

class DailyRewardEntity;

// The three states of one step view, built for it; made in the state its day is in.
class DailyRewardStateMachine final : public StateMachine<DailyRewardState> {
public:
    DailyRewardStateMachine(DailyRewardEntity& entity,
                            Services::DataManagementService::DailyRewardEnumState state);

    void SetState(Services::DataManagementService::DailyRewardEnumState state);
};

} // namespace UIManagement::GameWindows::DailyReward
