#pragma once

#include "game/Tools/Buttons/CustomButton.h"

#include <string>

namespace Tools::Buttons {

// The shop's buy button: the game's button carrying the identifier of the product it buys.
class ProductButton final : public CustomButton {
public:
    std::string ID;
    Engine::Text* priceText = nullptr;

    // Stores the identifier and initialises the button once.
    ProductButton& Setup(std::string id);
};

} // namespace Tools::Buttons
