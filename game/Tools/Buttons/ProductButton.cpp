/*
 * A repeated Setup replaces the identifier, while Init returns early once initialised.
 */
#include "game/Tools/Buttons/ProductButton.h"

namespace Tools::Buttons {

ProductButton& ProductButton::Setup(std::string id) {
    ID = std::move(id);
    Init();
    return *this;
}

} // namespace Tools::Buttons
