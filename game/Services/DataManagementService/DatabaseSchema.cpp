/*
 * Describes to the serializer how each stored C++ type maps to a recorded class name and its
 * members. The first call to DatabaseSchema registers the types from the leaves up: enumerations,
 * the records that use them, the containers that list the records, and the databases that list the
 * containers. Later calls return the same finished schema, which FileSerializer and
 * DatabaseProvider use for both progress and configuration. The names given here are part of the
 * file format, so they must stay as they are even when a C++ type or member is renamed.
 */
#include "game/Services/DataManagementService/DatabaseSchema.h"

#include "game/Services/DataManagementService/ConfigContainers.h"
#include "game/Services/DataManagementService/UserContainers.h"

#include <string>

namespace Services::DataManagementService {

namespace {

using namespace GoogleSheets::GoogleSheetsSettings;
using Engine::Serialization::Schema;

// Both prefixes end in a dot because Name only joins its two parts: Services with "PropertyType"
// gives "Services.DataManagementService.PropertyType".
constexpr std::string_view Services = "Services.DataManagementService.";
constexpr std::string_view Sheets = "GoogleSheets.GoogleSheetsSettings.";

std::string Name(std::string_view space, std::string_view name) {
    return std::string(space) + std::string(name);
}
std::string Library() {
    return std::string(GameLibrary);
}

void RegisterEnums(Schema& schema) {
    schema.Enum<PropertyType>(Name(Services, "PropertyType"), Library());
    schema.Enum<BoosterType>(Name(Services, "BoosterType"), Library());
    schema.Enum<VariablesDataType>(Name(Services, "VariablesDataType"), Library());
    schema.Enum<AchievementsType>(Name(Services, "AchievementsType"), Library());
    schema.Enum<AchievementsStatus>(Name(Services, "AchievementsStatus"), Library());
    schema.Enum<DailyRewardEnumState>(Name(Services, "DailyRewardEnumState"), Library());
}

void RegisterRecords(Schema& schema) {
    // This record is stored under the Sheets prefix, unlike the other progress records below. The
    // members are bound in stored order, value before type, although the DataHelper constructor
    // takes the type first.
    schema.Class<BoosterData>(Name(Sheets, "BoosterData"), Library())
        .Bind(&BoosterData::value, "value")
        .Bind(&BoosterData::type, "type");
    schema.Class<PropertyData>(Name(Services, "PropertyData"), Library())
        .Bind(&PropertyData::value, "value")
        .Bind(&PropertyData::type, "type");
    schema.Class<LevelMapData>(Name(Services, "LevelMapData"), Library())
        .Bind(&LevelMapData::levelID, "levelID")
        .Bind(&LevelMapData::starsCount, "starsCount");
    schema.Class<VariablesData>(Name(Services, "VariablesData"), Library())
        .Bind(&VariablesData::value, "value")
        .Bind(&VariablesData::type, "type");
    // RewardEnumState is a property: the stream records its backing field.
    schema.Class<DailyRewardData>(Name(Services, "DailyRewardData"), Library())
        .Bind(&DailyRewardData::DayID, "DayID")
        .Bind(&DailyRewardData::claimCount, "claimCount")
        .Bind(&DailyRewardData::RewardEnumState, "<RewardEnumState>k__BackingField");
    // Here type comes after the goal members rather than straight after value, so the order of the
    // keyed records above does not carry over.
    schema.Class<AchievementsData>(Name(Services, "AchievementsData"), Library())
        .Bind(&AchievementsData::value, "value")
        .Bind(&AchievementsData::goalIndex, "goalIndex")
        .Bind(&AchievementsData::goalValue, "goalValue")
        .Bind(&AchievementsData::type, "type")
        .Bind(&AchievementsData::status, "status");

    // From here on come the rows of the configuration tables, all recorded under the Sheets
    // prefix.
    schema.Class<LevelParams>(Name(Sheets, "LevelParams"), Library())
        .Bind(&LevelParams::levelId, "levelId")
        .Bind(&LevelParams::itemsTypeCount, "itemsTypeCount")
        .Bind(&LevelParams::itemsId, "itemsId")
        .Bind(&LevelParams::newItemsAfterLevel, "newItemsAfterLevel")
        .Bind(&LevelParams::pigProbability, "pigProbability");
    schema.Class<DailyRewardParams>(Name(Sheets, "DailyRewardParams"), Library())
        .Bind(&DailyRewardParams::day, "day")
        .Bind(&DailyRewardParams::coins, "coins")
        .Bind(&DailyRewardParams::boostersRewards, "boostersRewards");
    schema.Class<StarsRewardParams>(Name(Sheets, "StarsRewardParams"), Library())
        .Bind(&StarsRewardParams::id, "id")
        .Bind(&StarsRewardParams::coins, "coins")
        .Bind(&StarsRewardParams::boostersRewards, "boostersRewards");
    schema.Class<AchievementsParams>(Name(Sheets, "AchievementsParams"), Library())
        .Bind(&AchievementsParams::id, "id")
        .Bind(&AchievementsParams::goalValues, "goalValues")
        .Bind(&AchievementsParams::coinRewards, "coinRewards")
        .Bind(&AchievementsParams::achievementsType, "achievementsType");
}

// Registers one container class with its record list as the only bound member. The name is passed
// in as text, apart from the C++ type, so a mismatch between the two still compiles. IContainer is
// given as the base because the databases hold their containers through pointers to it. The word
// "template" before Base is required since the type of the expression depends on TContainer;
// without it the "<" would be read as a comparison.
template <class TContainer>
void RegisterContainer(Schema& schema, std::string_view name) {
    schema.Class<TContainer>(Name(Services, name), Library())
        .Bind(&TContainer::Data, "Data")
        .template Base<IContainer>();
}

void RegisterContainers(Schema& schema) {
    // Abstract because a stored list element is always one of the concrete containers below, never
    // a bare IContainer.
    schema.Abstract<IContainer>(Name(Services, "IContainer"), Library());
    RegisterContainer<BoosterDataContainer>(schema, "BoosterDataContainer");
    RegisterContainer<PropertyDataContainer>(schema, "PropertyDataContainer");
    RegisterContainer<LevelMapDataContainer>(schema, "LevelMapDataContainer");
    RegisterContainer<VariablesDataContainer>(schema, "VariablesDataContainer");
    RegisterContainer<DailyRewardDataContainer>(schema, "DailyRewardDataContainer");
    RegisterContainer<AchievementsDataContainer>(schema, "AchievementsDataContainer");
    // These last five are the tables ConfigDatabaseProvider::InitAfterLoad binds; a table added
    // there needs its registration here as well.
    RegisterContainer<DailyRewardContainer>(schema, "DailyRewardContainer");
    RegisterContainer<LevelDataContainer>(schema, "LevelDataContainer");
    // Has the same row type as LevelDataContainer but is a class of its own, because GetContainer
    // tells containers apart by class alone.
    RegisterContainer<LevelBranchBDataContainer>(schema, "LevelBranchBDataContainer");
    RegisterContainer<AchievementsContainer>(schema, "AchievementsContainer");
    RegisterContainer<StarsRewardContainer>(schema, "StarsRewardContainer");
}

// Each database stores a single member, its container list. Which containers a file holds is
// therefore data, not schema: one that is absent shows up only later, as a null from GetContainer.
void RegisterDatabases(Schema& schema) {
    schema.Class<UserDatabase>(Name(Services, "UserDatabase"), Library())
        .Bind(&UserDatabase::dataContainers, "dataContainers");
    schema.Class<ConfigDatabase>(Name(Services, "ConfigDatabase"), Library())
        .Bind(&ConfigDatabase::dataContainers, "dataContainers");
}

Schema& Build(Schema& schema) {
    RegisterEnums(schema);
    RegisterRecords(schema);
    RegisterContainers(schema);
    RegisterDatabases(schema);
    return schema;
}

} // namespace

// Both statics are initialised once, on the first call, and the language makes concurrent first
// calls wait for that to finish. Their order matters: Build fills the schema declared just before
// it and returns the same object, so built is a reference to it and not a copy.
const Schema& DatabaseSchema() {
    static Schema schema;
    static const Schema& built = Build(schema);
    return built;
}

} // namespace Services::DataManagementService
