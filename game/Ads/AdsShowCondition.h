#pragma once

#include "engine/core/DateTime.h"
#include "engine/core/TimeSpan.h"
#include "game/Ads/IAdsShowCondition.h"
#include "game/Services/ServicePtr.h"

#include <string_view>

namespace Services::DataManagementService {
class IGlobalDatabaseService;
}

namespace Ads {

// Interstitials fall due at the level starts counted 5, 8, 11, 14... once "FirstShown" exists. The count
// stays at 4 or below while the current level is 4 or below, and a rewarded advert paid past level 5 takes
// one start off it (but not below 6) and skips the next decision.
class AdsShowCondition final : public IAdsShowCondition {
public:
    static constexpr std::string_view FinishedGamesKey = "FinishedGames";
    static constexpr std::string_view FirstShownKey = "FirstShown";

    explicit AdsShowCondition(
        Services::ServicePtr<Services::DataManagementService::IGlobalDatabaseService> globalDatabaseService);

    void Initialization() override {}
    void IncreaseFinishedGameCount() override;
    [[nodiscard]] bool IsShowInterstitialNow() override;
    void ResetAdWaitingTimer() override;
    void FirstInterstitialShown() override;
    void RewardedAdShown() override;

    [[nodiscard]] Engine::DateTime LastTimeAdShown() const { return _lastTimeAdShown; }

private:
    [[nodiscard]] bool AfterEveryThreeGame(int finishedGames) const;
    [[nodiscard]] int CurrentLevel() const;

    Services::ServicePtr<Services::DataManagementService::IGlobalDatabaseService> _globalDatabaseService;
    // Kept as the game has always kept them; no decision reads them.
    Engine::DateTime _lastTimeAdShown;
    Engine::TimeSpan _delay;
    int _targetGamesCount = 5;
    bool _isShowRewardedAd = false;
};

} // namespace Ads
