#pragma once

#include "game/Services/IService.h"

#include <functional>
#include <string_view>

namespace Ads {

// The game's one entry to advertising: paced interstitials between levels and rewarded adverts that pay only
// when watched.
class IGlobalAdService : public virtual Services::IService {
public:
    static constexpr std::string_view FullName = "Ads.IGlobalAdService";

    // Shows an interstitial when one is due and loaded; onAdClose (may be empty) runs after it has closed, or
    // at once when none is shown.
    virtual void ShowInterstitial(std::function<void()> onAdClose) = 0;
    // Shows a rewarded advert; giveReward runs only when the player has earned the reward.
    virtual void ShowRewarded(std::function<void()> giveReward) = 0;
    // The same through a rewarded-interstitial advert.
    virtual void ShowRewardedInterstitial(std::function<void()> giveReward) = 0;
    // Counts one level start for the pacing of interstitials.
    virtual void IncreaseFinishedGameCount() = 0;
    // Marks that interstitials may start (once the current level is above 4).
    virtual void InterstitialFirstShown() = 0;
    virtual void InitWhenSceneChanged() = 0;
};

} // namespace Ads
