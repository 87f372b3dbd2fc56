#pragma once

#include "game/Services/DailyRewardService/IDailyRewardOpener.h"
#include "game/Services/DailyRewardService/IDailyRewardPrefs.h"
#include "game/Services/DataManagementService/IUserDatabaseProvider.h"

#include <cstddef>
#include <optional>

namespace Services::DailyRewardService {

// Walks the ladder in order, one step per claim, and starts again at the first step after the last.
class DailyRewardOpener final : public IDailyRewardOpener {
public:
    DailyRewardOpener(IDailyRewardPrefs& prefs, DataManagementService::IDailyRewardProvider& userDatabase);

    bool TryOpenReward() override;
    [[nodiscard]] bool IsReadyToClaim() const override { return _currentReward.has_value(); }
    [[nodiscard]] int GetClaimedDay() const override;
    void SetClaimed() override;

private:
    void OpenReward();

    IDailyRewardPrefs& _prefs;
    DataManagementService::IDailyRewardProvider& _userDatabase;
    // The place of the ready step in the ladder. In memory only; the next TryOpenReward finds a step left
    // ready by an earlier run again.
    std::optional<std::size_t> _currentReward;
};

} // namespace Services::DailyRewardService
