/*
 * Pays one ladder step by finding the first configured row for the day and adding its coins and
 * boosters to the currency, each multiplied by the coefficient.
 */
#include "game/Services/DailyRewardService/DailyRewardReceiver.h"

#include <algorithm>

namespace Services::DailyRewardService {

DailyRewardReceiver::DailyRewardReceiver(DataManagementService::IIncreaseCurrency& currency,
                                         const DataManagementService::IDailyRewardData& config)
    : _currency(currency), _config(config) {}

void DailyRewardReceiver::ReceiveReward(int dayID, int coefficient) {
    const auto& rows = _config.DailyRewardData();
    const auto row =
        std::find_if(rows.begin(), rows.end(), [dayID](const auto& params) { return params.day == dayID; });
    if (row == rows.end()) {
        return;
    }
    _currency.IncreaseCoins(row->coins * coefficient);
    // With coefficient 2 a booster value of 3 is credited as 6; a row without boosters pays coins
    // alone.
    for (const auto& booster : row->boostersRewards) {
        _currency.IncreaseBooster(booster.type, booster.value * coefficient);
    }
}

} // namespace Services::DailyRewardService
