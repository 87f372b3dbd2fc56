/*
 * Picks the ladder step that may be claimed and carries it from ready to claimed. TryOpenReward
 * asks the prefs whether a day has passed, then records the step's index; GetClaimedDay and
 * SetClaimed work on that index until SetClaimed clears it.
 */
#include "game/Services/DailyRewardService/DailyRewardOpener.h"

#include <algorithm>
#include <stdexcept>

namespace Services::DailyRewardService {

using DataManagementService::DailyRewardEnumState;

DailyRewardOpener::DailyRewardOpener(IDailyRewardPrefs& prefs,
                                     DataManagementService::IDailyRewardProvider& userDatabase)
    : _prefs(prefs), _userDatabase(userDatabase) {}

bool DailyRewardOpener::TryOpenReward() {
    if (!_prefs.IsNewDayToday()) {
        return false;
    }
    OpenReward();
    return true;
}

void DailyRewardOpener::OpenReward() {
    auto& days = _userDatabase.DailyRewardDates();
    if (days.empty()) {
        throw std::out_of_range("The daily reward ladder has no days");
    }
    const auto inState = [&days](DailyRewardEnumState state) {
        return std::find_if(days.begin(), days.end(),
                            [state](const auto& day) { return day.RewardEnumState == state; });
    };
    // A step already marked ready wins over an unclaimed one, so repeated calls before a claim
    // settle on the same step.
    auto ready = inState(DailyRewardEnumState::ReadyToClaim);
    if (ready == days.end()) {
        ready = inState(DailyRewardEnumState::NotClaimed);
    }
    // With no step ready or unclaimed the ladder restarts: three claimed days all go back to
    // NotClaimed, and index 0 becomes ready.
    if (ready == days.end()) {
        for (auto& day : days) {
            day.RewardEnumState = DailyRewardEnumState::NotClaimed;
        }
        ready = days.begin();
    }
    ready->RewardEnumState = DailyRewardEnumState::ReadyToClaim;
    _currentReward = static_cast<std::size_t>(ready - days.begin());
}

int DailyRewardOpener::GetClaimedDay() const {
    if (!_currentReward) {
        throw std::logic_error("No daily reward is ready to be claimed");
    }
    return _userDatabase.DailyRewardDates().at(*_currentReward).DayID;
}

void DailyRewardOpener::SetClaimed() {
    if (_currentReward) {
        _userDatabase.DailyRewardDates().at(*_currentReward).RewardEnumState = DailyRewardEnumState::Claimed;
    }
    _currentReward.reset();
}

} // namespace Services::DailyRewardService
