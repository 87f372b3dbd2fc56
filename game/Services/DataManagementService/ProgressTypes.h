#pragma once

#include <cstdint>
#include <string_view>

namespace Services::DataManagementService {

// The keys of the saved progress; each is stored as a 32-bit integer.
enum class PropertyType : std::int32_t { Level = 0, Coins = 1, PiggyBank = 2 };
enum class BoosterType : std::int32_t { Undo = 0, Hint = 1, Shuffle = 2 };
// 5 and 6 are reserved: stored, never used.
enum class VariablesDataType : std::int32_t {
    Sound = 0,
    Music = 1,
    Vibration = 2,
    Rated = 3,
    TutorialPassed = 4,
    GetFirstGift = 7
};
enum class AchievementsType : std::int32_t {
    CollectItems = 0,
    PassLevels = 1,
    GetStars = 2,
    UseHint = 3,
    UseShuffle = 4,
    GetNewItems = 5,
    TimeInGame = 6,
    SpendCoins = 7,
    CollectItemBall = 8,
};
enum class AchievementsStatus : std::int32_t { NotStart = 0, ReadyToClaim = 1, Progress = 2, Finished = 3 };
enum class DailyRewardEnumState : std::int32_t { NotClaimed = 0, ReadyToClaim = 1, Claimed = 2 };
enum class ContinueType : std::int32_t { none = 0, time = 1, place = 2 };
// 2 is reserved.
enum class CellType : std::int32_t { base_cell = 0, add_video = 1 };

inline constexpr int AchievementsTypeCount = 9;

// Member names as the game writes them (analytics parameters, preference keys); a value without a name
// (a reserved one) gives its number's text via the caller.
std::string_view ToString(PropertyType value);
std::string_view ToString(BoosterType value);
std::string_view ToString(VariablesDataType value);
std::string_view ToString(AchievementsType value);
std::string_view ToString(AchievementsStatus value);
std::string_view ToString(DailyRewardEnumState value);
std::string_view ToString(ContinueType value);
std::string_view ToString(CellType value);

} // namespace Services::DataManagementService
