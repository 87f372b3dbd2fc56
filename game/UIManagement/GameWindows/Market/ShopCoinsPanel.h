#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/Services/ServicePtr.h"

#include <array>
#include <functional>

namespace Services::ShopServices {
class IShopService;
}
namespace Tools::Buttons {
class ProductButton;
}

namespace UIManagement::GameWindows::Market {

// The boosters tab: six packs, each bought for coins by its button.
class ShopCoinsPanel final : public Engine::Component {
public:
    Engine::Ref<Tools::Buttons::ProductButton> hintBoosters1;
    Engine::Ref<Tools::Buttons::ProductButton> hintBoosters5;
    Engine::Ref<Tools::Buttons::ProductButton> undoBoosters1;
    Engine::Ref<Tools::Buttons::ProductButton> undoBoosters5;
    Engine::Ref<Tools::Buttons::ProductButton> shuffleBoosters1;
    Engine::Ref<Tools::Buttons::ProductButton> shuffleBoosters5;

    // onFailed runs when the coins do not suffice for a pack.
    void Init(Services::ServicePtr<Services::ShopServices::IShopService> shopService,
              std::function<void()> onFailed);
    // Gives every button its product and makes its press buy it.
    void Setup();
    // Removes the buttons' listeners.
    void Reset();

private:
    [[nodiscard]] std::array<Tools::Buttons::ProductButton*, 6> Buttons() const;

    Services::ServicePtr<Services::ShopServices::IShopService> _shopService;
    std::function<void()> _onFailed;
};

} // namespace UIManagement::GameWindows::Market
