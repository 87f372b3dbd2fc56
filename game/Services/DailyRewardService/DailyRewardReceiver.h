/*
 * Joins the configured reward rows to the player's currency, so that a claim needs only a day and
 * a factor. Both are held by reference and must outlive the receiver; rows are looked up anew at
 * each payment.
 */
#pragma once

#include "game/Services/DailyRewardService/IDailyRewardReceiver.h"
#include "game/Services/DataManagementService/IConfigDatabaseProvider.h"
#include "game/Services/DataManagementService/IUserDatabaseProvider.h"

namespace Services::DailyRewardService {

class DailyRewardReceiver final : public IDailyRewardReceiver {
public:
    DailyRewardReceiver(DataManagementService::IIncreaseCurrency& currency,
                        const DataManagementService::IDailyRewardData& config);

    void ReceiveReward(int dayID, int coefficient) override;

private:
    DataManagementService::IIncreaseCurrency& _currency;
    const DataManagementService::IDailyRewardData& _config;
};

} // namespace Services::DailyRewardService
