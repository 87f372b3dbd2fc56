#include "game/UILogic/EndLevelRewardFactory.h"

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

void EndLevelRewardFactory::SetData(const GoogleSheets::GoogleSheetsSettings::StarsRewardParams& data) {
    _data = data;
}

void EndLevelRewardFactory::Setup(Services::DailyRewardService::ClaimType claimType) {
    if (!_data) {
        throw std::logic_error("The gift panel was set up before it was given its gift");
    }
    for (const auto& reward : rewards) {
        if (reward) {
            reward->SetActive(false);
        }
    }
    const int factor = Services::DailyRewardService::ClaimFactor(claimType);
    SetCoins(_data->coins * factor);
    SetBoosters(*_data, factor);
}

void EndLevelRewardFactory::SetCoins(int value) {
    for (const auto& reward : rewards) {
        if (reward && reward->type == StarsRewardType::Coins) {
            if (value != 0) {
                reward->text->text = Amount(value);
                reward->SetActive(true);
            }
            return;
        }
    }
}

// A booster given without an item of its kind in the panel is paid but not shown.
void EndLevelRewardFactory::SetBoosters(const GoogleSheets::GoogleSheetsSettings::StarsRewardParams& data,
                                        int factor) {
    for (const auto& booster : data.boostersRewards) {
        for (const auto& reward : rewards) {
            if (reward && ToString(reward->type) == Services::DataManagementService::ToString(booster.type)) {
                reward->text->text = Amount(booster.value * factor);
                reward->SetActive(true);
                break;
            }
        }
    }
}

} // namespace UILogic
