#pragma once

#include "engine/services/ads/IHouseAdPresenter.h"

#include <string_view>

namespace Engine {
class ResourceStore;
}

namespace Content::Ads {

// Draws the house network's pages in the game's look: the warm background, a white card that advertises one
// of the game's features with its icons, the advert label, the close button in the upper right corner and,
// on rewarded pages, a bar that fills while the reward's countdown runs. A page covers everything, takes
// every touch, and outlives scene changes.
class HouseAdPresenter final : public Engine::AdNetwork::IHouseAdPresenter {
public:
    // Above the game's UI and its waiting screen.
    static constexpr int PageSortingOrder = 1000;
    static constexpr std::string_view PageName = "House Advert";

    bool Present(const Engine::AdNetwork::HouseAdPage& page,
                 Engine::AdNetwork::HouseAdPageEvents events) override;

    // Registers the presenter where the house network looks for it ("Ads/HouseAdPresenter").
    static void Register(Engine::ResourceStore& resources);
};

} // namespace Content::Ads
