#pragma once

namespace Services::DailyRewardService {

// Decides which step of the ladder is claimable.
class IDailyRewardOpener {
public:
    virtual ~IDailyRewardOpener() = default;

    // Marks the next step ready when a day has passed since the last claim; false (and nothing changed)
    // otherwise.
    virtual bool TryOpenReward() = 0;
    [[nodiscard]] virtual bool IsReadyToClaim() const = 0;
    // The day of the step ready to be claimed.
    [[nodiscard]] virtual int GetClaimedDay() const = 0;
    // The ready step becomes claimed; none is ready afterwards.
    virtual void SetClaimed() = 0;
};

} // namespace Services::DailyRewardService
