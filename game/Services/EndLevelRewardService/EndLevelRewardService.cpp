/*
 * Steps a stored index through the stars reward table and pays gifts into the user's progress. A
 * plain claim copies the current gift, moves the index and pays the copy; a rewarded claim pays
 * from that copy and leaves the index alone. The copy lives in memory only, while the index
 * outlasts the run.
 */
#include "game/Services/EndLevelRewardService/EndLevelRewardService.h"

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/GoogleSheets/GoogleSheetsSettings/ConfigRecords.h"
#include "game/Services/DataManagementService/IConfigDatabaseProvider.h"
#include "game/Services/DataManagementService/IGlobalDatabaseService.h"
#include "game/Services/DataManagementService/IUserDatabaseProvider.h"
#include "game/Services/FirebaseService/IAnalyticService.h"

#include <stdexcept>

namespace Services::EndLevelRewardService {

using FirebaseService::Helpers::ClaimType;
using GoogleSheets::GoogleSheetsSettings::StarsRewardParams;

EndLevelRewardService::EndLevelRewardService(
    ServicePtr<DataManagementService::IGlobalDatabaseService> globalDatabaseService,
    ServicePtr<FirebaseService::IAnalyticService> analyticService)
    : _globalDatabaseService(globalDatabaseService), _analyticService(analyticService) {}

const StarsRewardParams& EndLevelRewardService::GetRewardParams() {
    // The result refers into the config table, so a caller that needs the gift later has to copy
    // it.
    const auto& rewards = _globalDatabaseService->ConfigDatabase().StarsRewardConfig();
    if (rewards.empty()) {
        throw std::logic_error("The stars reward table has no gifts");
    }
    int index = Index();
    // A table shortened since the index was stored starts the ladder again rather than reading past its end.
    if (index < 0 || index >= RewardCount()) {
        SetIndex(0);
        index = 0;
    }
    return rewards.at(static_cast<std::size_t>(index));
}

void EndLevelRewardService::IncreaseIndex() {
    // With three gifts the index goes 0, 1, 2; the next step asks for 3, which SetIndex stores as
    // 0.
    SetIndex(Index() + 1);
}

void EndLevelRewardService::ClaimReward(int type) {
    if (type == CommonClaim) {
        // The copy must be taken before IncreaseIndex, or it would hold the following gift. An
        // empty table throws here, before anything is logged or paid.
        _currentReward = GetRewardParams();
        _analyticService->LogGift(ClaimType::normal);
        IncreaseIndex();
        Pay(*_currentReward);
        return;
    }
    if (type != RewardedClaim) {
        throw std::out_of_range("type");
    }
    _analyticService->LogGift(ClaimType::rewarded);
    if (!_currentReward) {
        // Nothing was claimed plainly in this run, so there is no gift to pay again.
        Engine::Debug::LogError("A rewarded gift claim without a gift claimed before");
        return;
    }
    Pay(*_currentReward);
}

int EndLevelRewardService::Index() const {
    if (!Engine::PlayerPrefs::HasKey(IndexKey)) {
        Engine::PlayerPrefs::SetInt(IndexKey, 0);
    }
    return Engine::PlayerPrefs::GetInt(IndexKey, 0);
}

void EndLevelRewardService::SetIndex(int value) const {
    Engine::PlayerPrefs::SetInt(IndexKey, value >= 0 && value < RewardCount() ? value : 0);
}

int EndLevelRewardService::RewardCount() const {
    return static_cast<int>(_globalDatabaseService->ConfigDatabase().StarsRewardConfig().size());
}

void EndLevelRewardService::Pay(const StarsRewardParams& reward) const {
    // Coins and boosters are added through a sibling interface of the user database, hence the
    // cast across. On a reference it throws std::bad_cast if the object does not implement
    // IIncreaseCurrency.
    auto& currency =
        dynamic_cast<DataManagementService::IIncreaseCurrency&>(_globalDatabaseService->UserDatabase());
    currency.IncreaseCoins(reward.coins);
    for (const auto& booster : reward.boostersRewards) {
        currency.IncreaseBooster(booster.type, booster.value);
    }
}

} // namespace Services::EndLevelRewardService
