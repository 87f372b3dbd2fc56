#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/GoogleSheets/GoogleSheetsSettings/ConfigRecords.h"
#include "game/Services/DailyRewardService/ClaimType.h"

#include <optional>
#include <vector>

namespace UILogic {

class StarsRewardHud;

// The gift panel of the win window: one item per kind of reward, showing what the gift pays, once or
// doubled.
class EndLevelRewardFactory final : public Engine::Component {
public:
    std::vector<Engine::Ref<StarsRewardHud>> rewards;
    // Canvas units between the items shown, which stand side by side in the middle of their row.
    float gap = 24.0F;

    void SetData(const GoogleSheets::GoogleSheetsSettings::StarsRewardParams& data);
    // Shows the items of the gift, with their amounts times the claim's factor; the others are hidden.
    void Setup(Services::DailyRewardService::ClaimType claimType);
    void SetCoins(int value);
    void SetBoosters(const GoogleSheets::GoogleSheetsSettings::StarsRewardParams& data, int factor);

private:
    void LayOutShown() const;

    std::optional<GoogleSheets::GoogleSheetsSettings::StarsRewardParams> _data;
};

} // namespace UILogic
