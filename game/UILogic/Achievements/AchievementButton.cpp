/*
 * Writes an achievement's reward on its claim button, as icon markup followed directly by the
 * number.
 */
#include "game/UILogic/Achievements/AchievementButton.h"

#include "engine/ui/Text.h"

namespace UILogic {

void AchievementButton::SetPrice(int coins) {
    if (priceText) {
        priceText->text = PriceText(coins);
    }
}

std::string AchievementButton::PriceText(int coins) {
    return std::string(CoinIcon).append(std::to_string(coins));
}

} // namespace UILogic
