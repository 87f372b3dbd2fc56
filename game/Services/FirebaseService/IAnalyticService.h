#pragma once

#include "game/Services/FirebaseService/Helpers/ClaimType.h"
#include "game/Services/IService.h"

#include <string_view>

namespace Services::FirebaseService {

// The game's analytics events. Every operation does nothing until the service is initialised.
class IAnalyticService : public virtual IService {
public:
    static constexpr std::string_view FullName = "Services.FirebaseService.IAnalyticService";

    virtual void LogStartLevel() = 0;
    virtual void LogFinishLevel() = 0;
    // `step`: the tutorial's kind name ("HowToPlay", "Main", "Undo", "Hint", "Shuffle").
    virtual void LogTutorialStep(std::string_view step) = 0;
    // `day`: the claimed day of the ladder, counted from 1.
    virtual void LogDailyReward(Helpers::ClaimType claimType, int day) = 0;
    virtual void LogGift(Helpers::ClaimType claimType) = 0;
    virtual void LogContinue() = 0;
    virtual void LogShopCoins() = 0;
};

} // namespace Services::FirebaseService
