/*
 * Converts between sounds and their names through one table, which both directions scan from the
 * top. The library's JSON names its sounds with these texts.
 */
#include "game/Services/AudioService/SoundName.h"

#include <array>
#include <utility>

namespace Services::AudioService {

namespace {

// A new sound needs a row here and a higher SoundNameCount. Too many rows do not compile, but too
// few do: the rest is filled with Ambient and an empty name.
constexpr std::array<std::pair<SoundName, std::string_view>, SoundNameCount> Names{{
    {SoundName::Ambient, "Ambient"},
    {SoundName::ButtonClick, "ButtonClick"},
    {SoundName::MoveToCollectHolder, "MoveToCollectHolder"},
    {SoundName::CollectItems, "CollectItems"},
    {SoundName::FadingStar, "FadingStar"},
    {SoundName::StarOn, "StarOn"},
    {SoundName::CollectPiggyBankCoins, "CollectPiggyBankCoins"},
    {SoundName::CellStatusChange, "CellStatusChange"},
    {SoundName::UseUndo, "UseUndo"},
    {SoundName::UseHint, "UseHint"},
    {SoundName::UseShuffle, "UseShuffle"},
    {SoundName::WinWindowOpen, "WinWindowOpen"},
    {SoundName::StarsProgressBarFly, "StarsProgressBarFly"},
    {SoundName::OpenGiftBox, "OpenGiftBox"},
    {SoundName::LoseWindowOpen, "LoseWindowOpen"},
    {SoundName::NewItemsWindowOpen, "NewItemsWindowOpen"},
    {SoundName::ShopPurchase, "ShopPurchase"},
    {SoundName::AchievementStatusChange, "AchievementStatusChange"},
    {SoundName::PiggyBankOpen, "PiggyBankOpen"},
    {SoundName::DailyStatusChange, "DailyStatusChange"},
    {SoundName::DailyReward, "DailyReward"},
    {SoundName::ItemsFalls, "ItemsFalls"},
}};

} // namespace

std::string ToString(SoundName value) {
    for (const auto& [member, name] : Names) {
        if (member == value) {
            return std::string(name);
        }
    }
    return std::to_string(static_cast<std::int32_t>(value));
}

// The match is exact, including case: "ButtonClick" is found and "buttonclick" is not. The number
// text that ToString gives for an unnamed value does not parse back.
std::optional<SoundName> ParseSoundName(std::string_view name) {
    for (const auto& [member, text] : Names) {
        if (text == name) {
            return member;
        }
    }
    return std::nullopt;
}

} // namespace Services::AudioService
