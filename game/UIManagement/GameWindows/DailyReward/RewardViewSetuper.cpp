/*
 * Drops unset views for good, then sizes the rest and places them by anchors, so their places
 * follow the parent rect. With no views left, nothing is placed.
 */
#include "game/UIManagement/GameWindows/DailyReward/RewardViewSetuper.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace UIManagement::GameWindows::DailyReward {

void RewardViewSetuper::Setup() {
    std::erase_if(rewardViews, [](const Engine::Ref<RewardView>& view) { return !view; });
    if (rewardViews.size() == 1) {
        RewardView& view = *rewardViews.front();
        view.SetColo();
        view.rectTransform->SetAnchorMin({0.5F, 0.5F});
        view.rectTransform->SetAnchorMax({0.5F, 0.5F});
        view.rectTransform->SetAnchoredPosition({0.0F, 0.0F});
        return;
    }
    const int count = static_cast<int>(rewardViews.size());
    // A rowLength of zero or less counts as one, which keeps the divisions below valid.
    const int length = std::max(1, rowLength);
    // Rounds up: 3 views in rows of 2 give (3 + 1) / 2 = 2 rows.
    const int rows = (count + length - 1) / length;
    for (int i = 0; i < count; ++i) {
        RewardView& view = *rewardViews[static_cast<std::size_t>(i)];
        view.SetAccompany();
        const int row = i / length;
        // A short last row is spread over the full width. The third of 3 views has inRow = min(2,
        // 3 - 2) = 1, so its anchor is x 0.5, y 1 - 1.5 / 2 = 0.25.
        const int inRow = std::min(length, count - row * length);
        const int column = i % length;
        // Centres of equal cells across the rect, rows from the top.
        const Engine::Vector2 anchor{(static_cast<float>(column) + 0.5F) / static_cast<float>(inRow),
                                     1.0F - (static_cast<float>(row) + 0.5F) / static_cast<float>(rows)};
        view.rectTransform->SetAnchorMin(anchor);
        view.rectTransform->SetAnchorMax(anchor);
        view.rectTransform->SetAnchoredPosition({0.0F, 0.0F});
    }
}

} // namespace UIManagement::GameWindows::DailyReward
