/*
 * Binds a step view to one day's data and keeps its look in step with it. Construct builds a new
 * state machine, whose states call back into ShowState to switch backgrounds. SetState later reads
 * the day again and enters the matching state.
 */
#include "game/UIManagement/GameWindows/DailyReward/DailyRewardEntity.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/Localization/Variables.h"

#include <string>

namespace UIManagement::GameWindows::DailyReward {

void DailyRewardEntity::Construct(Services::DataManagementService::DailyRewardData& data) {
    // A view bound again leaves the state it showed, so no mark of it stays.
    if (stateMachine && stateMachine->ActiveState()) {
        stateMachine->ActiveState()->Exit();
    }
    // Data and the cleared _shownState must be in place before the machine is built: its
    // constructor enters a state at once, which reads the one and writes through the other.
    Data = &data;
    _shownState.reset();
    stateMachine = std::make_unique<DailyRewardStateMachine>(*this, data.RewardEnumState);
    if (dayText) {
        dayText->text = Localization::Variables::ReplaceAndLocalize(DayKey, DayNumber(data.DayID));
    }
}

void DailyRewardEntity::SetState() {
    if (stateMachine && Data) {
        stateMachine->SetState(Data->RewardEnumState);
    }
}

void DailyRewardEntity::ShowState(EnumState state) {
    _shownState = state;
    // Hiding everything first lets one object serve several states without being switched off
    // after it was shown.
    for (const DailyBgs& background : backgrounds) {
        if (background.bg) {
            background.bg->SetActive(false);
        }
    }
    for (const DailyBgs& background : backgrounds) {
        if (background.forEnumState == state && background.bg) {
            background.bg->SetActive(true);
            break;
        }
    }
}

std::string DailyRewardEntity::DayNumber(int dayID) {
    std::string number = std::to_string(dayID);
    return number.size() < 2 ? "0" + number : number;
}

} // namespace UIManagement::GameWindows::DailyReward
