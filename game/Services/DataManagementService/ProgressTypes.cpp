/*
 * Turns the enum values of the progress into text. Each ToString overload holds a constexpr table
 * of value and name pairs and passes it to one shared linear search. Rows are matched by value and
 * not by position, so the numbers may have gaps. A value missing from its table gives an empty
 * view, which the caller has to handle. A new enum member needs a row in its table and a larger
 * array size.
 */
#include "game/Services/DataManagementService/ProgressTypes.h"

#include <array>
#include <utility>

namespace Services::DataManagementService {

namespace {

// E and N are deduced from the table, so one search serves tables of different sizes. The returned
// view points at a string literal and so stays valid for the whole run.
template <class E, std::size_t N>
std::string_view NameOf(E value, const std::array<std::pair<E, std::string_view>, N>& names) {
    for (const auto& [member, name] : names) {
        if (member == value) {
            return name;
        }
    }
    // Nothing is thrown or logged for a value without a name.
    return {};
}

} // namespace

std::string_view ToString(PropertyType value) {
    static constexpr std::array<std::pair<PropertyType, std::string_view>, 3> Names{
        {{PropertyType::Level, "Level"},
         {PropertyType::Coins, "Coins"},
         {PropertyType::PiggyBank, "PiggyBank"}}};
    return NameOf(value, Names);
}

std::string_view ToString(BoosterType value) {
    static constexpr std::array<std::pair<BoosterType, std::string_view>, 3> Names{
        {{BoosterType::Undo, "Undo"}, {BoosterType::Hint, "Hint"}, {BoosterType::Shuffle, "Shuffle"}}};
    return NameOf(value, Names);
}

std::string_view ToString(VariablesDataType value) {
    // The reserved 5 and 6 have no row and give an empty view, while GetFirstGift, value 7, is
    // found in the sixth row.
    static constexpr std::array<std::pair<VariablesDataType, std::string_view>, 6> Names{{
        {VariablesDataType::Sound, "Sound"},
        {VariablesDataType::Music, "Music"},
        {VariablesDataType::Vibration, "Vibration"},
        {VariablesDataType::Rated, "Rated"},
        {VariablesDataType::TutorialPassed, "TutorialPassed"},
        {VariablesDataType::GetFirstGift, "GetFirstGift"},
    }};
    return NameOf(value, Names);
}

std::string_view ToString(AchievementsType value) {
    // The size is the same nine as AchievementsTypeCount; both must grow together with the enum.
    static constexpr std::array<std::pair<AchievementsType, std::string_view>, 9> Names{{
        {AchievementsType::CollectItems, "CollectItems"},
        {AchievementsType::PassLevels, "PassLevels"},
        {AchievementsType::GetStars, "GetStars"},
        {AchievementsType::UseHint, "UseHint"},
        {AchievementsType::UseShuffle, "UseShuffle"},
        {AchievementsType::GetNewItems, "GetNewItems"},
        {AchievementsType::TimeInGame, "TimeInGame"},
        {AchievementsType::SpendCoins, "SpendCoins"},
        {AchievementsType::CollectItemBall, "CollectItemBall"},
    }};
    return NameOf(value, Names);
}

std::string_view ToString(AchievementsStatus value) {
    static constexpr std::array<std::pair<AchievementsStatus, std::string_view>, 4> Names{{
        {AchievementsStatus::NotStart, "NotStart"},
        {AchievementsStatus::ReadyToClaim, "ReadyToClaim"},
        {AchievementsStatus::Progress, "Progress"},
        {AchievementsStatus::Finished, "Finished"},
    }};
    return NameOf(value, Names);
}

std::string_view ToString(DailyRewardEnumState value) {
    static constexpr std::array<std::pair<DailyRewardEnumState, std::string_view>, 3> Names{{
        {DailyRewardEnumState::NotClaimed, "NotClaimed"},
        {DailyRewardEnumState::ReadyToClaim, "ReadyToClaim"},
        {DailyRewardEnumState::Claimed, "Claimed"},
    }};
    return NameOf(value, Names);
}

std::string_view ToString(ContinueType value) {
    static constexpr std::array<std::pair<ContinueType, std::string_view>, 3> Names{
        {{ContinueType::none, "none"}, {ContinueType::time, "time"}, {ContinueType::place, "place"}}};
    return NameOf(value, Names);
}

std::string_view ToString(CellType value) {
    // The reserved 2 has no row and gives an empty view.
    static constexpr std::array<std::pair<CellType, std::string_view>, 2> Names{
        {{CellType::base_cell, "base_cell"}, {CellType::add_video, "add_video"}}};
    return NameOf(value, Names);
}

} // namespace Services::DataManagementService
