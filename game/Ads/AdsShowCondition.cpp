/*
 * Decides when an interstitial may appear, from a finished-games count and a first-shown key kept
 * in PlayerPrefs, the player's level, and an in-memory flag for a recently paid reward. Finished
 * games move the count towards the next slot; a paid reward blocks the next decision and, from
 * level 6, can also take one game back.
 */
#include "game/Ads/AdsShowCondition.h"

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/Services/DataManagementService/IGlobalDatabaseService.h"
#include "game/Services/DataManagementService/IUserDatabaseProvider.h"

#include <algorithm>
#include <string>

namespace Ads {

namespace {

// Serves both as a level limit and as the cap on the finished-games count up to that level.
constexpr int LastLevelWithoutAdverts = 4;
constexpr int FirstLevelWhereRewardsDelay = 6;

int FinishedGames() {
    return Engine::PlayerPrefs::GetInt(AdsShowCondition::FinishedGamesKey, 0);
}

} // namespace

AdsShowCondition::AdsShowCondition(
    Services::ServicePtr<Services::DataManagementService::IGlobalDatabaseService> globalDatabaseService)
    : _globalDatabaseService(globalDatabaseService), _lastTimeAdShown(Engine::DateTime::Now()),
      _delay(Engine::TimeSpan::FromSeconds(30)) {}

void AdsShowCondition::IncreaseFinishedGameCount() {
    int value = FinishedGames() + 1;
    if (CurrentLevel() <= LastLevelWithoutAdverts) {
        // At level 4 or below, a count of 4 becomes 5 and is clamped back to 4, so games played
        // there do not build up.
        value = std::clamp(value, 0, LastLevelWithoutAdverts);
    }
    Engine::PlayerPrefs::SetInt(FinishedGamesKey, value);
    Engine::Debug::Log("FinishedGames " + std::to_string(value));
}

bool AdsShowCondition::IsShowInterstitialNow() {
    // A rewarded advert paid since the last decision skips exactly this one.
    if (std::exchange(_isShowRewardedAd, false)) {
        return false;
    }
    const int finishedGames = FinishedGames();
    return finishedGames >= _targetGamesCount && AfterEveryThreeGame(finishedGames) &&
           Engine::PlayerPrefs::HasKey(FirstShownKey);
}

bool AdsShowCondition::AfterEveryThreeGame(int finishedGames) const {
    // With a target of 5, for example, counts 5, 8 and 11 pass while 6 and 7 do not.
    return (finishedGames - _targetGamesCount) % 3 == 0 || finishedGames == _targetGamesCount;
}

void AdsShowCondition::ResetAdWaitingTimer() {
    _lastTimeAdShown = Engine::DateTime::Now();
}

void AdsShowCondition::FirstInterstitialShown() {
    if (CurrentLevel() > LastLevelWithoutAdverts) {
        // Only the key's presence matters, since IsShowInterstitialNow tests it with HasKey; the
        // stored 0 does not mean "not shown".
        Engine::PlayerPrefs::SetInt(FirstShownKey, 0);
    }
}

void AdsShowCondition::RewardedAdShown() {
    // The flag check lets several rewards between two decisions take back one game at most. The
    // result has a floor of 6: a count of 9 becomes 8, while 6 stays 6.
    if (CurrentLevel() >= FirstLevelWhereRewardsDelay && !_isShowRewardedAd) {
        Engine::PlayerPrefs::SetInt(FinishedGamesKey,
                                    std::max(FinishedGames() - 1, FirstLevelWhereRewardsDelay));
    }
    _isShowRewardedAd = true;
}

int AdsShowCondition::CurrentLevel() const {
    return _globalDatabaseService->UserDatabase().CurrentLevel();
}

} // namespace Ads
