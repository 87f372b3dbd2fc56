/*
 * Fills a panel of reward items from one gift record. SetData has to come before Setup, which
 * hides the items, lets SetCoins and SetBoosters switch on the ones that pay something, and then
 * centres those in a row. The items' active flags carry the result from the filling steps to the
 * layout.
 */
#include "game/UILogic/EndLevelRewardFactory.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/UILogic/StarsRewardHud.h"

#include <stdexcept>
#include <string>

namespace UILogic {

namespace {

std::string Amount(int value) {
    std::string text(1, '+');
    text += std::to_string(value);
    return text;
}

} // namespace

// Keeps its own copy, so the caller's record may go away before Setup runs.
void EndLevelRewardFactory::SetData(const GoogleSheets::GoogleSheetsSettings::StarsRewardParams& data) {
    _data = data;
}

void EndLevelRewardFactory::Setup(Services::DailyRewardService::ClaimType claimType) {
    if (!_data) {
        throw std::logic_error("The gift panel was set up before it was given its gift");
    }
    // The setters below only switch items on, so an item left from an earlier Setup would
    // otherwise stay visible.
    for (const auto& reward : rewards) {
        if (reward) {
            reward->SetActive(false);
        }
    }
    const int factor = claimType == Services::DailyRewardService::ClaimType::DoubleClaim ? 2 : 1;
    SetCoins(_data->coins * factor);
    SetBoosters(*_data, factor);
    LayOutShown();
}

// The first pass sums the widths and gaps, the second places the items from the left edge. Widths
// 100 and 60 with a gap of 24 make 184, so left starts at -92 and the centres land at -42 and 62.
void EndLevelRewardFactory::LayOutShown() const {
    std::vector<Engine::RectTransform*> shown;
    float width = 0.0F;
    for (const auto& reward : rewards) {
        if (reward && reward->GetGameObject().ActiveSelf()) {
            if (auto* rect = Engine::RectTransform::Of(reward->GetTransform())) {
                width += rect->SizeDelta().x + (shown.empty() ? 0.0F : gap);
                shown.push_back(rect);
            }
        }
    }
    float left = -0.5F * width;
    for (Engine::RectTransform* rect : shown) {
        const float itemWidth = rect->SizeDelta().x;
        rect->SetAnchorMin({0.5F, 0.5F});
        rect->SetAnchorMax({0.5F, 0.5F});
        rect->SetPivot({0.5F, 0.5F});
        rect->SetAnchoredPosition({left + 0.5F * itemWidth, 0.0F});
        left += itemWidth + gap;
    }
}

void EndLevelRewardFactory::SetCoins(int value) {
    for (const auto& reward : rewards) {
        if (reward && reward->type == StarsRewardType::Coins) {
            if (value != 0) {
                reward->text->text = Amount(value);
                reward->SetActive(true);
            }
            // Only the first coins item is used; for a value of 0 it stays hidden.
            return;
        }
    }
}

// A booster given without an item of its kind in the panel is paid but not shown.
void EndLevelRewardFactory::SetBoosters(const GoogleSheets::GoogleSheetsSettings::StarsRewardParams& data,
                                        int factor) {
    for (const auto& booster : data.boostersRewards) {
        for (const auto& reward : rewards) {
            // The two enums are different types and are matched by their text, so a kind must have
            // the same name in both.
            if (reward && ToString(reward->type) == Services::DataManagementService::ToString(booster.type)) {
                reward->text->text = Amount(booster.value * factor);
                reward->SetActive(true);
                break;
            }
        }
    }
}

} // namespace UILogic
