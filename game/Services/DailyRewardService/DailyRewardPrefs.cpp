/*
 * Stores the claim moment and the shown flag as strings in PlayerPrefs, with no copy in memory, so
 * every query reads the store afresh.
 */
#include "game/Services/DailyRewardService/DailyRewardPrefs.h"

#include "engine/core/DateTime.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/Tools/StoredMoment.h"

#include <algorithm>
#include <string>

namespace Services::DailyRewardService {

bool DailyRewardPrefs::IsFirstTimeShownDailyReward() const {
    return Engine::PlayerPrefs::GetString(FirstTimeShowKey, std::string(NotShown)) == Shown;
}

bool DailyRewardPrefs::IsNewDayToday() const {
    const RewardTimer timer = GetRewardTimer();
    return !timer.hasTimer || timer.seconds < 0.0F;
}

void DailyRewardPrefs::DeleteRewardKey() {
    Engine::PlayerPrefs::DeleteKey(RewardTimerKey);
}

void DailyRewardPrefs::SetFirstShow() {
    Engine::PlayerPrefs::SetString(FirstTimeShowKey, Shown);
}

void DailyRewardPrefs::SetRewardTimer() {
    Engine::PlayerPrefs::SetString(RewardTimerKey, Engine::DateTime::Now().ToString());
}

RewardTimer DailyRewardPrefs::GetRewardTimer() const {
    const auto elapsed = Tools::SecondsSinceStoredMoment(RewardTimerKey);
    if (!elapsed) {
        // The missing timer, not the full 86400 seconds, is what makes IsNewDayToday true before
        // the first claim.
        return {false, static_cast<float>(TimeToClaimRewardSeconds)};
    }
    // 90000 seconds elapsed give 86400 - 90000 = -3600, so a step is due; -50 is raised to 0 and
    // gives 86400.
    return {true, static_cast<float>(TimeToClaimRewardSeconds - std::max(*elapsed, 0.0))};
}

} // namespace Services::DailyRewardService
