#pragma once

namespace Services::DailyRewardService {

// How a daily claim pays: plainly, or twice over after a rewarded advert.
enum class ClaimType { CommonClaim = 0, DoubleClaim = 1 };

} // namespace Services::DailyRewardService
