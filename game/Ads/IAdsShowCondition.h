#pragma once

#include "game/Services/IService.h"

#include <string_view>

namespace Ads {

// Decides when an interstitial is due: by a count of level starts kept in the preferences, a flag set by the
// first win window past level 4, and whether a rewarded advert has paid out since the last decision.
class IAdsShowCondition : public virtual Services::IService {
public:
    static constexpr std::string_view FullName = "Ads.IAdsShowCondition";

    virtual void IncreaseFinishedGameCount() = 0;
    // The decision; it also forgets any rewarded advert paid since the last one.
    [[nodiscard]] virtual bool IsShowInterstitialNow() = 0;
    virtual void ResetAdWaitingTimer() = 0;
    virtual void FirstInterstitialShown() = 0;
    // A rewarded advert has paid out.
    virtual void RewardedAdShown() = 0;
};

} // namespace Ads
