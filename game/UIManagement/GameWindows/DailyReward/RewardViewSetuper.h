#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/UIManagement/GameWindows/DailyReward/RewardView.h"

#include <vector>

namespace UIManagement::GameWindows::DailyReward {

// The reward views of one step, laid out together: one alone in the middle at its solo size, several at
// their smaller size, side by side in rows of at most rowLength.
class RewardViewSetuper final : public Engine::Component {
public:
    std::vector<Engine::Ref<RewardView>> rewardViews;
    int rowLength = 2;

    // Sizes and places the views in this object's rect.
    void Setup();
};

} // namespace UIManagement::GameWindows::DailyReward
