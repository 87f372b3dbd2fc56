#pragma once

#include <cstdint>

namespace Services::DailyRewardService {

// How a claim pays: once, or twice after a rewarded advert.
enum class ClaimType : std::int32_t { CommonClaim = 0, DoubleClaim = 1 };

// What the amounts of a claim are multiplied by on screen.
[[nodiscard]] constexpr int ClaimFactor(ClaimType type) {
    return type == ClaimType::DoubleClaim ? 2 : 1;
}

} // namespace Services::DailyRewardService
