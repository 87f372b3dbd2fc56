#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <string_view>

namespace Engine {
class RectTransform;
}
namespace Tools::Buttons {
class ProductButton;
}

// The buy buttons that the shop and its free-coins offer share, named as their fields.
namespace Content::Windows::ShopLook {

// The button that pays coins for an advert: the advert's icon and "Get", centred in parent.
Engine::Ref<Tools::Buttons::ProductButton> AdvertButton(Engine::RectTransform& parent, std::string_view name);

// A booster pack's button: "xN" over its price in coins, pinned offset from the right middle of parent.
Engine::Ref<Tools::Buttons::ProductButton> PackButton(Engine::RectTransform& parent, std::string_view name,
                                                      std::string_view product, Engine::Vector2 offset);

} // namespace Content::Windows::ShopLook
