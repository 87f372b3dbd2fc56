#pragma once

#include "engine/core/Event.h"
#include "game/Services/DataManagementService/ProgressTypes.h"
#include "game/Services/DataManagementService/UserRecords.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Services::DataManagementService {

// The player's saved progress as the rest of the game reads and changes it. The notifications are raised
// synchronously inside the operation that changes the progress.
class IUserDatabaseProvider {
public:
    virtual ~IUserDatabaseProvider() = default;

    // The level the player plays next.
    [[nodiscard]] virtual int CurrentLevel() const = 0;
    // Stores the level, kept within the levels of the map; a different value always notifies.
    virtual void SetCurrentLevel(int level) = 0;
    [[nodiscard]] virtual int PiggyBank() const = 0;
    // Stores the piggy bank, kept within 0 to its capacity; always notifies.
    virtual void SetPiggyBank(int value) = 0;

    [[nodiscard]] virtual int GetPropertyCount(PropertyType type) const = 0;
    [[nodiscard]] virtual int GetBoosterCount(BoosterType type) const = 0;
    // All or nothing: takes the coins and calls onSuccess, or calls onFailed and takes nothing.
    virtual void DecreaseCoins(int value, std::function<void()> onSuccess,
                               std::function<void()> onFailed) = 0;
    // Takes boosters when the stock suffices (and counts the use for the level); otherwise does nothing.
    virtual void DecreaseBooster(BoosterType type, int value, std::function<void()> onSuccess) = 0;

    // Sizing from the configuration: the lists only grow.
    virtual void SetNewLevels(int levelsCount) = 0;
    virtual void SetDailyRewards(int dailyRewardCount) = 0;
    virtual void SetAchievement(AchievementsType type, std::int32_t goalValue) = 0;

    // Stores the stars of a finished level; the first completion of a level notifies first.
    virtual void CompleteLevel(int level, int starsCount) = 0;
    // The first level without stars, or the number of levels when every one has stars.
    [[nodiscard]] virtual int LastUncompletedLevel() const = 0;

    [[nodiscard]] virtual bool GetVariables(VariablesDataType type) const = 0;
    virtual void SetVariables(VariablesDataType type, bool value) = 0;
    // "day_claimCount", as the analytics report a day.
    [[nodiscard]] virtual std::string GetDailyClaimCount(int day) const = 0;

    // The live lists of the saved progress.
    [[nodiscard]] virtual std::vector<LevelMapData>& LevelMapDates() = 0;
    [[nodiscard]] virtual std::vector<AchievementsData>& AchievementsDates() = 0;

    // Coins or boosters changed.
    [[nodiscard]] virtual Engine::Event<>& OnValueChanged() = 0;
    [[nodiscard]] virtual Engine::Event<>& OnCurrentLevelChanged() = 0;
    [[nodiscard]] virtual Engine::Event<>& OnLevelCompleted() = 0;
    [[nodiscard]] virtual Engine::Event<>& OnPiggyBankChanged() = 0;
};

// What rewards pay with.
class IIncreaseCurrency {
public:
    virtual ~IIncreaseCurrency() = default;
    virtual void IncreaseCoins(int value) = 0;
    virtual void IncreaseBooster(BoosterType type, int value) = 0;
};

// The days of the daily reward ladder, live.
class IDailyRewardProvider {
public:
    virtual ~IDailyRewardProvider() = default;
    [[nodiscard]] virtual std::vector<DailyRewardData>& DailyRewardDates() = 0;
};

} // namespace Services::DataManagementService
