#pragma once

#include "game/Services/DataManagementService/UserRecords.h"

#include <optional>

namespace UIManagement::GameWindows::DailyReward {

class DailyRewardEntity;

// A state of a step view. Entering one writes its value into the view's day and shows the background of that
// value; previousEnumState is what the view showed before (none on its first showing).
class DailyRewardState {
public:
    using EnumState = Services::DataManagementService::DailyRewardEnumState;

    DailyRewardState(DailyRewardEntity& entity, EnumState enumState);
    virtual ~DailyRewardState() = default;
    DailyRewardState(const DailyRewardState&) = delete;
    DailyRewardState& operator=(const DailyRewardState&) = delete;

    virtual void Enter();
    virtual void Exit() {}

    [[nodiscard]] EnumState Value() const { return _enumState; }

    DailyRewardEntity& dailyRewardEntity;
    std::optional<EnumState> previousEnumState;

private:
    EnumState _enumState;
};

} // namespace UIManagement::GameWindows::DailyReward
