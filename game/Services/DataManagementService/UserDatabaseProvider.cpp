/*
 * Reads and changes the saved progress through pointers to the lists inside the database's
 * containers. InitAfterLoad sets those pointers, and the other methods find their records through
 * them. Where an event is raised it follows the change, except in CompleteLevel, which raises
 * before it stores. A record that is missing is logged, not thrown.
 */
#include "game/Services/DataManagementService/UserDatabaseProvider.h"

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "game/Services/DataManagementService/GameplayData.h"

#include <algorithm>

namespace Services::DataManagementService {

namespace {

// Clamps as the engine's math helper does: below the minimum gives the minimum, then above the maximum
// gives the maximum, so an empty range (max < min) gives the maximum for values above it.
int Clamp(int value, int min, int max) {
    // With an empty level list SetCurrentLevel passes the range 1 to 0: level 5 then gives 0, and
    // level 0 gives 1.
    if (value < min) {
        return min;
    }
    return value > max ? max : value;
}

// The pointer leads into the vector itself, so writes through it change the progress; it goes
// stale when the vector reallocates.
template <class Record, class Key>
Record* FindByKey(std::vector<Record>& records, Key key) {
    const auto it =
        std::find_if(records.begin(), records.end(), [key](const Record& r) { return r.type == key; });
    return it == records.end() ? nullptr : &*it;
}

} // namespace

UserDatabaseProvider::UserDatabaseProvider() {
    InitAfterLoad();
}

// A file from an older or foreign writer may lack a container: it comes back with the defaults, so the
// game never reaches into a list that is not there.
template <class TContainer>
TContainer& UserDatabaseProvider::Bound() {
    if (auto* container = Database().GetContainer<TContainer>()) {
        return *container;
    }
    Engine::Debug::LogWarning("The saved progress had no " + Engine::ShortTypeName(typeid(TContainer)) +
                              "; it starts with its defaults");
    auto fresh = std::make_unique<TContainer>();
    // Taken before the move, which leaves fresh empty; the object itself stays where it is on the
    // heap.
    TContainer& added = *fresh;
    Database().AddContainer(std::move(fresh));
    return added;
}

// Bound into locals first, as the tables are: nothing changes unless every list is there.
void UserDatabaseProvider::InitAfterLoad() {
    // Must run again whenever the containers are replaced, as the pointers lead into them. They
    // point at the vectors, not at records, so appending levels or days does not disturb them.
    auto* propertyDates = &Bound<PropertyDataContainer>().Data;
    auto* boosterDates = &Bound<BoosterDataContainer>().Data;
    auto* levelMapDates = &Bound<LevelMapDataContainer>().Data;
    auto* variablesDates = &Bound<VariablesDataContainer>().Data;
    auto* dailyRewardDates = &Bound<DailyRewardDataContainer>().Data;
    auto* achievementsDates = &Bound<AchievementsDataContainer>().Data;

    _propertyDates = propertyDates;
    _boosterDates = boosterDates;
    _levelMapDates = levelMapDates;
    _variablesDates = variablesDates;
    _dailyRewardDates = dailyRewardDates;
    _achievementsDates = achievementsDates;
}

PropertyData* UserDatabaseProvider::FindProperty(PropertyType type) const {
    PropertyData* found = FindByKey(*_propertyDates, type);
    if (!found) {
        Engine::Debug::LogError("No progress record for the property " + std::string(ToString(type)));
    }
    return found;
}

BoosterData* UserDatabaseProvider::FindBooster(BoosterType type) const {
    BoosterData* found = FindByKey(*_boosterDates, type);
    if (!found) {
        Engine::Debug::LogError("No progress record for the booster " + std::string(ToString(type)));
    }
    return found;
}

int UserDatabaseProvider::GetPropertyCount(PropertyType type) const {
    const PropertyData* property = FindProperty(type);
    return property ? property->value : 0;
}

// Stores the value as given, with no clamp and no event; callers that need either add it
// themselves.
void UserDatabaseProvider::SetPropertyCount(PropertyType type, int value) {
    if (PropertyData* property = FindProperty(type)) {
        property->value = value;
    }
}

void UserDatabaseProvider::SetCurrentLevel(int level) {
    // Compares the level before clamping: at level 100 of 100, a request for 101 stores 100 again
    // and still raises the event.
    if (level == CurrentLevel()) {
        return;
    }
    SetPropertyCount(PropertyType::Level, Clamp(level, 1, static_cast<int>(_levelMapDates->size())));
    _onCurrentLevelChanged.Raise();
}

void UserDatabaseProvider::IncreaseLevel(int value) {
    SetPropertyCount(PropertyType::Level, CurrentLevel() + value);
}

void UserDatabaseProvider::SetPiggyBank(int value) {
    SetPropertyCount(PropertyType::PiggyBank, Clamp(value, 0, PiggyBankCapacity));
    _onPiggyBankChanged.Raise();
}

int UserDatabaseProvider::GetBoosterCount(BoosterType type) const {
    const BoosterData* booster = FindBooster(type);
    return booster ? booster->value : 0;
}

void UserDatabaseProvider::DecreaseCoins(int value, std::function<void()> onSuccess,
                                         std::function<void()> onFailed) {
    PropertyData* coins = FindProperty(PropertyType::Coins);
    // The balance may reach exactly 0: with 100 coins a price of 100 is paid and 101 is refused. A
    // missing record counts as a refusal too.
    if (!coins || coins->value - value < 0) {
        if (onFailed) {
            onFailed();
        }
        return;
    }
    // The coins are gone before onSuccess runs, and the event comes last, so its listeners also
    // see what onSuccess changed.
    coins->value -= value;
    if (onSuccess) {
        onSuccess();
    }
    _onValueChanged.Raise();
}

void UserDatabaseProvider::DecreaseBooster(BoosterType type, int value, std::function<void()> onSuccess) {
    BoosterData* booster = FindBooster(type);
    if (!booster || booster->value - value < 0) {
        return;
    }
    // Counts one use whatever the value. It runs before the stock changes, since it throws on an
    // unknown type.
    GameplayData::SetBoosterUsage(type);
    booster->value -= value;
    if (onSuccess) {
        onSuccess();
    }
    _onValueChanged.Raise();
}

void UserDatabaseProvider::IncreaseCoins(int value) {
    if (PropertyData* coins = FindProperty(PropertyType::Coins)) {
        coins->value += value;
        _onValueChanged.Raise();
    }
}

void UserDatabaseProvider::IncreaseBooster(BoosterType type, int value) {
    if (BoosterData* booster = FindBooster(type)) {
        booster->value += value;
        _onValueChanged.Raise();
    }
}

void UserDatabaseProvider::CompleteLevel(int level, int starsCount) {
    const auto it = std::find_if(_levelMapDates->begin(), _levelMapDates->end(),
                                 [level](const LevelMapData& l) { return l.levelID == level; });
    if (it == _levelMapDates->end()) {
        Engine::Debug::LogError("No level record for level " + std::to_string(level));
        return;
    }
    // Raised while the stars are still 0, so a listener that asks LastUncompletedLevel still finds
    // this level uncompleted. A replay of a level that has stars raises nothing.
    if (it->starsCount == 0) {
        _onLevelCompleted.Raise();
    }
    it->starsCount = starsCount;
}

int UserDatabaseProvider::LastUncompletedLevel() const {
    // Finds the first in list order, which is the lowest number as long as the records are in the
    // order SetLevels appends them. Stars 3, 2, 0, 0 give level 3; an empty list gives 0.
    const auto it = std::find_if(_levelMapDates->begin(), _levelMapDates->end(),
                                 [](const LevelMapData& l) { return l.starsCount == 0; });
    return it == _levelMapDates->end() ? static_cast<int>(_levelMapDates->size()) : it->levelID;
}

bool UserDatabaseProvider::GetVariables(VariablesDataType type) const {
    const VariablesData* flag = FindByKey(*_variablesDates, type);
    if (!flag) {
        // Logged as a number because the reserved flags 5 and 6 have no name.
        Engine::Debug::LogError("No progress flag " + std::to_string(static_cast<int>(type)));
        return false;
    }
    return flag->value;
}

void UserDatabaseProvider::SetVariables(VariablesDataType type, bool value) {
    if (VariablesData* flag = FindByKey(*_variablesDates, type)) {
        flag->value = value;
    } else {
        Engine::Debug::LogError("No progress flag " + std::to_string(static_cast<int>(type)));
    }
}

std::string UserDatabaseProvider::GetDailyClaimCount(int day) const {
    const auto it = std::find_if(_dailyRewardDates->begin(), _dailyRewardDates->end(),
                                 [day](const DailyRewardData& d) { return d.DayID == day; });
    if (it == _dailyRewardDates->end()) {
        Engine::Debug::LogError("No daily reward record for day " + std::to_string(day));
        return {};
    }
    // Day 3 claimed twice gives "3_2".
    return std::to_string(day) + "_" + std::to_string(it->claimCount);
}

} // namespace Services::DataManagementService
