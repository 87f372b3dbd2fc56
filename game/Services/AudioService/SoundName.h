#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Services::AudioService {

// The game's sounds; the library has one entry for each.
enum class SoundName : std::int32_t {
    Ambient = 0,
    ButtonClick = 1,
    MoveToCollectHolder = 2,
    CollectItems = 3,
    FadingStar = 4,
    StarOn = 5,
    CollectPiggyBankCoins = 6,
    CellStatusChange = 7,
    UseUndo = 8,
    UseHint = 9,
    UseShuffle = 10,
    WinWindowOpen = 11,
    StarsProgressBarFly = 12,
    OpenGiftBox = 13,
    LoseWindowOpen = 14,
    NewItemsWindowOpen = 15,
    ShopPurchase = 16,
    AchievementStatusChange = 17,
    PiggyBankOpen = 18,
    DailyStatusChange = 19,
    DailyReward = 20,
    ItemsFalls = 21,
};

inline constexpr int SoundNameCount = 22;

// The member's name; a value without one gives its number as text.
std::string ToString(SoundName value);
std::optional<SoundName> ParseSoundName(std::string_view name);

} // namespace Services::AudioService
