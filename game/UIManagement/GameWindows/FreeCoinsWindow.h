#pragma once

#include "engine/core/Ref.h"
#include "game/Services/ServicePtr.h"
#include "game/UIManagement/UIWindows/WindowIdentity.h"
#include "game/UIManagement/UIWindows/Windows/Window.h"

#include <string_view>

namespace Services::ShopServices {
class IShopService;
}
namespace Tools::Buttons {
class ProductButton;
}

namespace UIManagement::GameWindows {

// The offer that follows a visit to the shop without a purchase: coins for one rewarded advert. The window
// closes itself once the advert has paid.
class FreeCoinsWindow final : public UIWindows::Windows::Window {
public:
    static constexpr std::string_view FullName = "UIManagement.GameWindows.FreeCoinsWindow";

    Engine::Ref<Tools::Buttons::ProductButton> getCoins;

protected:
    void Start() override;

private:
    Services::ServicePtr<Services::ShopServices::IShopService> _shopService;
};

} // namespace UIManagement::GameWindows

template <>
struct UIManagement::UIWindows::WindowIdentity<UIManagement::GameWindows::FreeCoinsWindow> {
    static constexpr std::string_view FullName = UIManagement::GameWindows::FreeCoinsWindow::FullName;
    using Payload = void;
};
