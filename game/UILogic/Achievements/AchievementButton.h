#pragma once

#include "engine/core/Ref.h"
#include "game/Tools/Buttons/CustomButton.h"

#include <string>
#include <string_view>

namespace Engine {
class Text;
}

namespace UILogic {

// The claim button of an achievement's row: the game's button with the reward on it, as the coin icon of
// the balance followed by the number.
class AchievementButton final : public Tools::Buttons::CustomButton {
public:
    static constexpr std::string_view CoinIcon = "<sprite=\"balance-coin-icon\" name=\"balance-coin-icon\">";

    Engine::Ref<Engine::Text> priceText;

    void SetPrice(int coins);
    [[nodiscard]] static std::string PriceText(int coins);
};

} // namespace UILogic
