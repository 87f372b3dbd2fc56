#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/Services/DataManagementService/UserRecords.h"

namespace UIManagement::GameWindows::DailyReward {

// The background a step view shows while its day is in one state.
struct DailyBgs {
    Engine::Ref<Engine::GameObject> bg;
    Services::DataManagementService::DailyRewardEnumState forEnumState{};
};

} // namespace UIManagement::GameWindows::DailyReward
