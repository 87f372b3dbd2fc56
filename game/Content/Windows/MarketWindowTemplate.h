#pragma once

#include "game/UIManagement/UIWindows/Factory/WindowsStaticData.h"

namespace Engine {
class ResourceStore;
}

namespace Content::Windows {

// "UIManagement/Windows/MarketWindow": a card with the player's coins, two tabs ("PurchasePanel": coins for
// an advert; "CoinsPanel": a row per booster with its pack of one and pack of five, each with its price) and
// the close button on the corner.
UIManagement::UIWindows::Factory::WindowTemplate RegisterMarketWindow(Engine::ResourceStore& resources);

} // namespace Content::Windows
