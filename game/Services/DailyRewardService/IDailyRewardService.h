#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "game/Services/DailyRewardService/ClaimType.h"
#include "game/Services/DailyRewardService/IDailyRewardEntity.h"
#include "game/Services/DailyRewardService/IDailyRewardPrefs.h"
#include "game/Services/IService.h"

#include <functional>
#include <string_view>
#include <vector>

namespace Services::DailyRewardService {

// The daily reward ladder: one step claimable a day after the previous claim, paid plainly or doubled by a
// rewarded advert, starting again at the first step after the last. The lobby and a won level ask it to open
// its window at fixed moments.
class IDailyRewardService : public virtual IService {
public:
    static constexpr std::string_view FullName = "Services.DailyRewardService.IDailyRewardService";

    // Keeps the window's step views and binds view i to day i.
    virtual void SetupEntities(std::vector<Engine::Ref<IDailyRewardEntity>> dailyRewardEntities) = 0;
    // Claims the ready step, if any; a double claim pays only once its advert has granted the reward.
    // onSuccess (may be empty) runs after the payment, before OnClaim.
    virtual void GetReward(ClaimType claimType, std::function<void()> onSuccess) = 0;
    // Marks the next step ready when a day has passed since the last claim (or there never was one).
    virtual void TryOpenReward() = 0;
    // Lets every bound view show the state of its day again.
    virtual void UpdateStateEntities() = 0;
    [[nodiscard]] virtual bool IsReadyToClaim() const = 0;
    // The time until the next step is due; no timer before the first claim.
    [[nodiscard]] virtual RewardTimer GetRewardTimer() const = 0;
    // Raised after each successful claim.
    [[nodiscard]] virtual Engine::Event<>& OnClaim() = 0;
    // Remembers that the window has been shown.
    virtual void FirstTimeShowLog() = 0;
    // Opens the window once per install, the first time a won level from the third on allows it.
    virtual void FirstOpenDailyWindow() = 0;
    // Opens the window, once a window can open, when a step is due (the lobby after start-up).
    virtual Engine::Task<> OpenWindowIfReadyToClaim() = 0;
    // The same, but only when the window has never been shown (the lobby after a level).
    virtual Engine::Task<> OpenWindowFirstIfReadyToClaim() = 0;
};

} // namespace Services::DailyRewardService
