#pragma once

#include "game/Services/DailyRewardService/IDailyRewardPrefs.h"

#include <string_view>

namespace Services::DailyRewardService {

// The moment of the last claim is local time in the form "dd.MM.yyyy HH:mm:ss"; the first showing of the
// window is "notShown" until it becomes "shown".
class DailyRewardPrefs final : public IDailyRewardPrefs {
public:
    static constexpr std::string_view RewardTimerKey = "DailyRewardTimer";
    static constexpr std::string_view FirstTimeShowKey = "FirstTimeShow";
    static constexpr std::string_view NotShown = "notShown";
    static constexpr std::string_view Shown = "shown";
    static constexpr double TimeToClaimRewardSeconds = 24.0 * 60.0 * 60.0;

    [[nodiscard]] bool IsFirstTimeShownDailyReward() const override;
    [[nodiscard]] bool IsNewDayToday() const override;
    void DeleteRewardKey() override;
    void SetFirstShow() override;
    void SetRewardTimer() override;
    // A claim stored later than now (the clock was set back) counts as made now: the wait is never longer
    // than a day.
    [[nodiscard]] RewardTimer GetRewardTimer() const override;
};

} // namespace Services::DailyRewardService
