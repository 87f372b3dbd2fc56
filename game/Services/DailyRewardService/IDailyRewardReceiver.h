#pragma once

namespace Services::DailyRewardService {

// Pays a step of the ladder.
class IDailyRewardReceiver {
public:
    virtual ~IDailyRewardReceiver() = default;
    // The step's coins and boosters, each times the coefficient; nothing for a day without a configured row.
    virtual void ReceiveReward(int dayID, int coefficient) = 0;
};

} // namespace Services::DailyRewardService
