#pragma once

#include "game/Services/DataManagementService/ConfigContainers.h"
#include "game/Services/DataManagementService/DatabaseProvider.h"
#include "game/Services/DataManagementService/IConfigDatabaseProvider.h"

#include <string_view>

namespace Services::DataManagementService {

// The game's tables: copied from the packaged template on the first start and whenever a release ships
// another one, and read from the copy; never saved.
class ConfigDatabaseProvider final : public DatabaseProvider<ConfigDatabase>,
                                     public IConfigDatabaseProvider,
                                     public IDailyRewardData {
public:
    ConfigDatabaseProvider();

    // Read anew each time from the stored complexity branch: "Base" plays "Levels", any other
    // "Levels(branchB)".
    [[nodiscard]] const LevelTable& LevelDates() const override;
    [[nodiscard]] const std::vector<GoogleSheets::GoogleSheetsSettings::AchievementsParams>&
    AchievementsConfig() const override {
        return *_achievementsConfig;
    }
    [[nodiscard]] const std::vector<GoogleSheets::GoogleSheetsSettings::StarsRewardParams>&
    StarsRewardConfig() const override {
        return *_starsRewardConfig;
    }
    [[nodiscard]] const std::vector<GoogleSheets::GoogleSheetsSettings::DailyRewardParams>&
    DailyRewardData() const override {
        return *_dailyRewardData;
    }

protected:
    [[nodiscard]] std::string FileName() const override { return "ConfigTemplate"; }
    [[nodiscard]] bool IsLoadingFromTemplate() const override { return true; }
    void InitAfterLoad() override;

private:
    template <class TContainer>
    TContainer& Bound();
    static LevelTable MakeTable(const std::vector<GoogleSheets::GoogleSheetsSettings::LevelParams>& rows,
                                std::string_view tableName);

    LevelTable _levelBranchBDates;
    LevelTable _levelDates;
    const std::vector<GoogleSheets::GoogleSheetsSettings::StarsRewardParams>* _starsRewardConfig = nullptr;
    const std::vector<GoogleSheets::GoogleSheetsSettings::AchievementsParams>* _achievementsConfig = nullptr;
    const std::vector<GoogleSheets::GoogleSheetsSettings::DailyRewardParams>* _dailyRewardData = nullptr;
};

} // namespace Services::DataManagementService
