#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/Services/ServicePtr.h"
#include "game/UIManagement/GameWindows/MarketWindowType.h"
#include "game/UIManagement/UIWindows/WindowIdentity.h"
#include "game/UIManagement/UIWindows/Windows/PayloadWindow.h"

#include <string_view>

namespace Engine {
class Text;
}
namespace Services::DataManagementService {
class IUserDatabaseProvider;
}
namespace Services::ShopServices {
class IShopService;
}
namespace Tools::Buttons {
class ProductButton;
}
namespace UIManagement::GameWindows::Market {
class ShopCoinsPanel;
class ShopPanelSwitcher;
} // namespace UIManagement::GameWindows::Market

namespace UIManagement::GameWindows {

// The coin shop on the tab its payload names: coins for an advert on one tab, booster packs for coins on the
// other. Leaving it without buying anything offers the free coins window.
class MarketWindow final : public UIWindows::Windows::PayloadWindow<MarketWindowType> {
public:
    static constexpr std::string_view FullName = "UIManagement.GameWindows.MarketWindow";

    Engine::Ref<Tools::Buttons::ProductButton> coinsForAd;
    Engine::Ref<Market::ShopPanelSwitcher> shopPanelSwitcher;
    Engine::Ref<Market::ShopCoinsPanel> shopCoinsPanel;
    // The player's coins, kept current while the shop is open.
    Engine::Ref<Engine::Text> coinsText;

protected:
    void OnOpening(MarketWindowType payload) override;
    void OnClosed() override;

private:
    void ShowCoins();

    Services::ServicePtr<Services::ShopServices::IShopService> _shopService;
    Services::DataManagementService::IUserDatabaseProvider* _userDatabaseService = nullptr;
    Engine::Subscription _coinsChanged;
};

} // namespace UIManagement::GameWindows

template <>
struct UIManagement::UIWindows::WindowIdentity<UIManagement::GameWindows::MarketWindow> {
    static constexpr std::string_view FullName = UIManagement::GameWindows::MarketWindow::FullName;
    using Payload = UIManagement::GameWindows::MarketWindowType;
};
