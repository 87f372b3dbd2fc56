#pragma once

namespace Services::DailyRewardService {

// The wait between claims.
struct RewardTimer {
    bool hasTimer = false;
    float seconds = 0.0F; // until the next step is due; negative once it is
};

// The daily reward's flags and timer in the preferences store.
class IDailyRewardPrefs {
public:
    virtual ~IDailyRewardPrefs() = default;

    // Whether the daily reward window has ever been opened.
    [[nodiscard]] virtual bool IsFirstTimeShownDailyReward() const = 0;
    // Whether a day has passed since the last claim, or there never was one.
    [[nodiscard]] virtual bool IsNewDayToday() const = 0;
    virtual void DeleteRewardKey() = 0;
    virtual void SetFirstShow() = 0;
    // Stores now as the moment of the last claim.
    virtual void SetRewardTimer() = 0;
    // No timer before the first claim (the full day then).
    [[nodiscard]] virtual RewardTimer GetRewardTimer() const = 0;
};

} // namespace Services::DailyRewardService
