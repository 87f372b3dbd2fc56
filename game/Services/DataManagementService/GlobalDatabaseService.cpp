/*
 * Creates the two database providers at start-up, brings the saved progress in line with the
 * tables and hands both out. Initialize must run first: until then the provider getters throw
 * instead of giving out a null. The container lookups go through those getters to one shared
 * search, so both fail in the same way.
 */
#include "game/Services/DataManagementService/GlobalDatabaseService.h"

#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"

#include <stdexcept>

namespace Services::DataManagementService {

namespace {

// Null entries are skipped and the first match wins, so the order of the list matters when two
// containers pass isA. The type serves the error text only.
IContainer& FirstContainer(ContainerList& containers, std::type_index type,
                           IGlobalDatabaseService::ContainerTest isA) {
    for (const auto& container : containers) {
        if (container && isA(*container)) {
            return *container;
        }
    }
    throw std::out_of_range("No container of class " + Engine::DemangledName(type) + " in the database");
}

} // namespace

void GlobalDatabaseService::Initialize() {
    // The tables come first, because the level count, the day count and the goals below are read
    // from them.
    _configDatabase = std::make_unique<ConfigDatabaseProvider>();
    _configDatabase->Load();
    _userDatabase = std::make_unique<UserDatabaseProvider>();
    _userDatabase->Load();
    const int levels = static_cast<int>(_configDatabase->LevelDates().size());
    _userDatabase->SetNewLevels(levels);
    // A release with fewer levels leaves the records of the others in place, and the player goes on at
    // the last level the table has, not at one it cannot load.
    if (levels > 0 && _userDatabase->CurrentLevel() > levels) {
        // Written directly, so SetCurrentLevel's event is not raised. With 100 levels in the table
        // a saved level 120 becomes 100; an empty table leaves it alone.
        _userDatabase->SetPropertyCount(PropertyType::Level, levels);
    }
    _userDatabase->SetDailyRewards(static_cast<int>(_configDatabase->DailyRewardData().size()));
    for (const auto& row : _configDatabase->AchievementsConfig()) {
        // An empty list has no front() to read, so the row is skipped and the others still get
        // their goal.
        if (row.goalValues.empty()) {
            Engine::Debug::LogError("The achievement " + std::to_string(row.id) + " has no goal");
            continue;
        }
        _userDatabase->SetAchievement(row.achievementsType, row.goalValues.front());
    }
    Save();
}

void GlobalDatabaseService::Save() {
    UserProvider().Save();
}

ConfigDatabaseProvider& GlobalDatabaseService::ConfigProvider() const {
    if (!_configDatabase) {
        throw Engine::NullReferenceError("The game's tables are not loaded yet");
    }
    return *_configDatabase;
}

UserDatabaseProvider& GlobalDatabaseService::UserProvider() const {
    if (!_userDatabase) {
        throw Engine::NullReferenceError("The saved progress is not loaded yet");
    }
    return *_userDatabase;
}

IConfigDatabaseProvider& GlobalDatabaseService::ConfigDatabase() const {
    return ConfigProvider();
}

IUserDatabaseProvider& GlobalDatabaseService::UserDatabase() const {
    return UserProvider();
}

IContainer& GlobalDatabaseService::GetConfigContainer(std::type_index type, ContainerTest isA) const {
    return FirstContainer(ConfigProvider().Containers(), type, isA);
}

IContainer& GlobalDatabaseService::GetUserContainer(std::type_index type, ContainerTest isA) const {
    return FirstContainer(UserProvider().Containers(), type, isA);
}

bool GlobalDatabaseService::ShowNewItemsWindow(std::string_view level) const {
    const LevelTable& levels = ConfigProvider().LevelDates();
    // The table's std::less<> comparator lets the string_view be looked up without building a
    // string.
    const auto it = levels.find(level);
    if (it == levels.end()) {
        throw std::out_of_range("No level " + std::string(level) + " in the level table");
    }
    return !it->second->newItemsAfterLevel.empty();
}

} // namespace Services::DataManagementService
