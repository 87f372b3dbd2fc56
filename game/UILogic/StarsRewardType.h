#pragma once

#include "game/Services/DataManagementService/ProgressTypes.h"

#include <cstdint>
#include <string_view>

namespace UILogic {

// What an item of the gift panel shows. The booster members are named as the boosters they show.
enum class StarsRewardType : std::int32_t { Coins = 0, Undo = 1, Hint = 2, Shuffle = 3 };

[[nodiscard]] constexpr std::string_view ToString(StarsRewardType type) {
    switch (type) {
    case StarsRewardType::Coins:
        return "Coins";
    case StarsRewardType::Undo:
        return "Undo";
    case StarsRewardType::Hint:
        return "Hint";
    case StarsRewardType::Shuffle:
        return "Shuffle";
    }
    return {};
}

} // namespace UILogic
