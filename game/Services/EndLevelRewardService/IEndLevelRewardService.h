#pragma once

#include "game/Services/IService.h"

#include <string_view>

namespace GoogleSheets::GoogleSheetsSettings {
class StarsRewardParams;
}

namespace Services::EndLevelRewardService {

// The ladder of gifts that a full stars-bonus bar pays, in the order of the stars reward table, starting
// again at its first row after the last.
class IEndLevelRewardService : public virtual IService {
public:
    static constexpr std::string_view FullName = "Services.EndLevelRewardService.IEndLevelRewardService";

    // What a claim pays: the plain one, and the second one a rewarded advert gives.
    static constexpr int CommonClaim = 0;
    static constexpr int RewardedClaim = 1;

    // The gift the next plain claim pays.
    [[nodiscard]] virtual const GoogleSheets::GoogleSheetsSettings::StarsRewardParams& GetRewardParams() = 0;
    // Moves on to the next gift of the ladder.
    virtual void IncreaseIndex() = 0;
    // A plain claim pays the next gift and moves on; a rewarded claim pays the last plain claim's gift again.
    virtual void ClaimReward(int type) = 0;
};

} // namespace Services::EndLevelRewardService
