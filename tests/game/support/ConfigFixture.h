/*
 * Builds a complete ConfigDatabase in memory from four counts. Rows are numbered from 1 and their
 * values follow from that number by simple formulas, so a test can work out what to expect. Each
 * finished list is moved into its container, and the database takes ownership of the containers. A
 * count of zero gives an empty container, not a missing one.
 */
#pragma once

#include "game/Services/DataManagementService/ConfigContainers.h"

#include <memory>
#include <string>

namespace TestSupport {

// A configuration of the given size built in code, as the import tool would build it.
inline Services::DataManagementService::ConfigDatabase MakeConfig(int levels, int days = 7,
                                                                  int achievements = 9, int starSteps = 8) {
    using namespace GoogleSheets::GoogleSheetsSettings;
    using namespace Services::DataManagementService;
    std::vector<DailyRewardParams> daily;
    for (int day = 1; day <= days; ++day) {
        DailyRewardParams row;
        row.day = day;
        row.coins = 50 * day;
        // The Shuffle amount runs 1, 2, 0 and repeats, so days 3 and 6 carry a booster entry with
        // amount 0.
        row.boostersRewards = {BoosterData(BoosterType::Undo, 1), BoosterData(BoosterType::Shuffle, day % 3)};
        daily.push_back(row);
    }
    // Called once for each level branch. The prefix makes the branches tell apart by their first
    // two items, "apple" against "b_apple"; the other two are the same in both.
    auto levelRows = [levels](std::string_view prefix) {
        std::vector<LevelParams> rows;
        for (int level = 1; level <= levels; ++level) {
            LevelParams row;
            row.levelId = std::to_string(level);
            // Stays between 3 and 7: level 1 gives 4, level 4 gives 7 and level 5 drops back to 3.
            row.itemsTypeCount = 3 + level % 5;
            row.itemsId = {std::string(prefix) + "apple", std::string(prefix) + "pear", "Ball_01",
                           "star_gold_coin_round"};
            // True for levels 1, 11, 21 and so on.
            if (level % 10 == 1) {
                row.newItemsAfterLevel = {"Ball_01"};
            }
            row.pigProbability = 0.25F;
            rows.push_back(row);
        }
        return rows;
    };
    std::vector<AchievementsParams> goals;
    for (int id = 1; id <= achievements; ++id) {
        AchievementsParams row;
        row.id = id;
        row.goalValues = {10 * id, 50 * id, 100 * id};
        row.coinRewards = {10, 20, 40};
        // Ids start at 1 and the cast at 0, so a larger achievements count needs an enumerator for
        // each further value.
        row.achievementsType = static_cast<AchievementsType>(id - 1);
        goals.push_back(row);
    }
    std::vector<StarsRewardParams> stars;
    for (int id = 1; id <= starSteps; ++id) {
        StarsRewardParams row;
        row.id = id;
        row.coins = 25 * id;
        row.boostersRewards = {BoosterData(BoosterType::Hint, 1)};
        stars.push_back(row);
    }
    ConfigDatabase config;
    config.AddContainer(std::make_unique<DailyRewardContainer>(std::move(daily)));
    config.AddContainer(std::make_unique<LevelDataContainer>(levelRows("")));
    config.AddContainer(std::make_unique<LevelBranchBDataContainer>(levelRows("b_")));
    config.AddContainer(std::make_unique<AchievementsContainer>(std::move(goals)));
    config.AddContainer(std::make_unique<StarsRewardContainer>(std::move(stars)));
    return config;
}

} // namespace TestSupport
