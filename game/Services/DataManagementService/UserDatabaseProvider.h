/*
 * Puts typed access to the saved progress behind three interfaces that share one loaded database.
 * Lookups by type work on the record vectors through member pointers, which start null, so the
 * accessors that dereference them may be called only once the pointers are set. Changes are
 * announced through four events that listeners reach by reference.
 */
#pragma once

#include "game/Services/DataManagementService/DatabaseProvider.h"
#include "game/Services/DataManagementService/IUserDatabaseProvider.h"
#include "game/Services/DataManagementService/UserContainers.h"

namespace Services::DataManagementService {

// The saved progress: loads and saves the user database and is the only way the game changes it.
class UserDatabaseProvider final : public DatabaseProvider<UserDatabase>,
                                   public IUserDatabaseProvider,
                                   public IIncreaseCurrency,
                                   public IDailyRewardProvider {
public:
    static constexpr int PiggyBankCapacity = 1500;

    UserDatabaseProvider();

    // The level is no field of its own but the property record of type Level, so a
    // SetPropertyCount on that type also changes what this returns. The piggy bank works the same
    // way.
    [[nodiscard]] int CurrentLevel() const override { return GetPropertyCount(PropertyType::Level); }
    void SetCurrentLevel(int level) override;
    [[nodiscard]] int PiggyBank() const override { return GetPropertyCount(PropertyType::PiggyBank); }
    void SetPiggyBank(int value) override;
    [[nodiscard]] int GetPropertyCount(PropertyType type) const override;
    [[nodiscard]] int GetBoosterCount(BoosterType type) const override;
    // Returns nothing, so the caller learns the outcome through the callbacks. DecreaseBooster
    // takes a success callback only.
    void DecreaseCoins(int value, std::function<void()> onSuccess, std::function<void()> onFailed) override;
    void DecreaseBooster(BoosterType type, int value, std::function<void()> onSuccess) override;
    void SetNewLevels(int levelsCount) override { Database().SetLevels(levelsCount); }
    void SetDailyRewards(int dailyRewardCount) override { Database().SetDailyRewards(dailyRewardCount); }
    void SetAchievement(AchievementsType type, std::int32_t goalValue) override {
        Database().SetAchievement(type, goalValue);
    }
    void CompleteLevel(int level, int starsCount) override;
    [[nodiscard]] int LastUncompletedLevel() const override;
    [[nodiscard]] bool GetVariables(VariablesDataType type) const override;
    void SetVariables(VariablesDataType type, bool value) override;
    [[nodiscard]] std::string GetDailyClaimCount(int day) const override;
    // Hands out the live vector, not a copy: edits made through it change the saved records
    // directly and raise no event here. The pointer is not checked, so it must be set before the
    // call.
    [[nodiscard]] std::vector<LevelMapData>& LevelMapDates() override { return *_levelMapDates; }
    [[nodiscard]] std::vector<AchievementsData>& AchievementsDates() override { return *_achievementsDates; }
    [[nodiscard]] std::vector<DailyRewardData>& DailyRewardDates() override { return *_dailyRewardDates; }

    void IncreaseCoins(int value) override;
    void IncreaseBooster(BoosterType type, int value) override;

    // Stores a property without notification.
    void SetPropertyCount(PropertyType type, int value);
    // Adds to the level without clamping or notification.
    void IncreaseLevel(int value);

    [[nodiscard]] Engine::Event<>& OnValueChanged() override { return _onValueChanged; }
    [[nodiscard]] Engine::Event<>& OnCurrentLevelChanged() override { return _onCurrentLevelChanged; }
    [[nodiscard]] Engine::Event<>& OnLevelCompleted() override { return _onLevelCompleted; }
    [[nodiscard]] Engine::Event<>& OnPiggyBankChanged() override { return _onPiggyBankChanged; }

protected:
    [[nodiscard]] bool IsLoadingFromTemplate() const override { return false; }
    void InitAfterLoad() override;

private:
    template <class TContainer>
    TContainer& Bound();
    // Const, yet the record it returns can be changed: the vector pointers lead outside this
    // object, so const does not reach the records.
    PropertyData* FindProperty(PropertyType type) const;
    BoosterData* FindBooster(BoosterType type) const;

    // These point at whole vectors, not at their elements. A vector that grows leaves them valid,
    // while pointers to its single records may dangle.
    std::vector<PropertyData>* _propertyDates = nullptr;
    std::vector<BoosterData>* _boosterDates = nullptr;
    std::vector<LevelMapData>* _levelMapDates = nullptr;
    std::vector<VariablesData>* _variablesDates = nullptr;
    std::vector<DailyRewardData>* _dailyRewardDates = nullptr;
    std::vector<AchievementsData>* _achievementsDates = nullptr;
    Engine::Event<> _onValueChanged;
    Engine::Event<> _onCurrentLevelChanged;
    Engine::Event<> _onLevelCompleted;
    Engine::Event<> _onPiggyBankChanged;
};

} // namespace Services::DataManagementService
