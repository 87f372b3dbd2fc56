#pragma once

#include "engine/services/ads/HouseAdNetworkSettings.h"

#include <memory>
#include <optional>
#include <string_view>

namespace Engine::AdNetwork {
class HouseAdNetwork;
class IAdNetworkClient;
} // namespace Engine::AdNetwork

namespace Ads {

// The ad network client that the adapters talk to. On a desktop it is the house network that ships with the
// game, configured by the resource "Ads/HouseAdNetwork" and drawn by the presenter the game's content
// registers; a platform build installs a bridge to its network's SDK instead, and tests install a double.
// Main thread only.
class AdNetwork {
public:
    static constexpr std::string_view SettingsPath = "Ads/HouseAdNetwork";
    static constexpr std::string_view PresenterPath = "Ads/HouseAdPresenter";

    // The installed client, else the house network of the running app, made on first use.
    [[nodiscard]] static std::shared_ptr<Engine::AdNetwork::IAdNetworkClient> Client();
    // Null puts the house network back.
    static void Install(std::shared_ptr<Engine::AdNetwork::IAdNetworkClient> client);
    // How the house network behaves from now on (the command line's --ads); empty: as its settings say.
    static void SetHouseMode(std::optional<Engine::AdNetwork::HouseAdsMode> mode);
    // The house network when it is the client of the running app, else null.
    [[nodiscard]] static std::shared_ptr<Engine::AdNetwork::HouseAdNetwork> House();
};

} // namespace Ads
