/*
 * Sizes a reward view and writes its count; rectTransform must be set before the sizing calls and
 * countText before SetText.
 */
#include "game/UIManagement/GameWindows/DailyReward/RewardView.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace UIManagement::GameWindows::DailyReward {

void RewardView::SetColo() {
    rectTransform->SetSizeDelta(soloSize);
}

void RewardView::SetAccompany() {
    rectTransform->SetSizeDelta(accompanySize);
}

void RewardView::SetText(const std::string& text) {
    countText->text = "+" + text;
}

} // namespace UIManagement::GameWindows::DailyReward
