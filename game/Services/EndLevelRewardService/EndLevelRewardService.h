#pragma once

#include "game/GoogleSheets/GoogleSheetsSettings/ConfigRecords.h"
#include "game/Services/EndLevelRewardService/IEndLevelRewardService.h"
#include "game/Services/ServicePtr.h"

#include <optional>
#include <string_view>

namespace Services::DataManagementService {
class IGlobalDatabaseService;
}
namespace Services::FirebaseService {
class IAnalyticService;
}

namespace Services::EndLevelRewardService {

// Keeps the index of the next gift in the preferences, so the ladder goes on across runs, and pays gifts in
// coins and boosters into the progress.
class EndLevelRewardService final : public IEndLevelRewardService {
public:
    static constexpr std::string_view IndexKey = "EndLevelReward";

    EndLevelRewardService(ServicePtr<DataManagementService::IGlobalDatabaseService> globalDatabaseService,
                          ServicePtr<FirebaseService::IAnalyticService> analyticService);

    void Initialization() override {}
    [[nodiscard]] const GoogleSheets::GoogleSheetsSettings::StarsRewardParams& GetRewardParams() override;
    void IncreaseIndex() override;
    void ClaimReward(int type) override;

private:
    // The stored index; written as 0 the first time it is read and missing.
    [[nodiscard]] int Index() const;
    // Stores the index, back to the first gift once it passes the last.
    void SetIndex(int value) const;
    [[nodiscard]] int RewardCount() const;
    void Pay(const GoogleSheets::GoogleSheetsSettings::StarsRewardParams& reward) const;

    ServicePtr<DataManagementService::IGlobalDatabaseService> _globalDatabaseService;
    ServicePtr<FirebaseService::IAnalyticService> _analyticService;
    // The gift of the last plain claim, which a rewarded claim pays again; a copy, the table is not ours.
    std::optional<GoogleSheets::GoogleSheetsSettings::StarsRewardParams> _currentReward;
};

} // namespace Services::EndLevelRewardService
