/*
 * Ties six booster buttons to six products and sends each press to the shop service. Init stores
 * the service and the failure callback that the listeners read at press time, so it must run
 * before a button can be pressed; Reset takes the listeners off again.
 */
#include "game/UIManagement/GameWindows/Market/ShopCoinsPanel.h"

#include "game/Services/ShopServices/IShopService.h"
#include "game/Tools/Buttons/ProductButton.h"

#include <string>
#include <string_view>

namespace UIManagement::GameWindows::Market {

void ShopCoinsPanel::Init(Services::ServicePtr<Services::ShopServices::IShopService> shopService,
                          std::function<void()> onFailed) {
    _shopService = shopService;
    _onFailed = std::move(onFailed);
}

std::array<Tools::Buttons::ProductButton*, 6> ShopCoinsPanel::Buttons() const {
    return {hintBoosters1.Get(), hintBoosters5.Get(),    undoBoosters1.Get(),
            undoBoosters5.Get(), shuffleBoosters1.Get(), shuffleBoosters5.Get()};
}

void ShopCoinsPanel::Setup() {
    // Paired by index with Buttons(), so both lists must keep the same order: index 3 is
    // undoBoosters5 there and "UndoBooster5" here.
    static constexpr std::array<std::string_view, 6> Products{
        "HintBooster1", "HintBooster5", "UndoBooster1", "UndoBooster5", "ShuffleBooster1", "ShuffleBooster5"};
    const auto buttons = Buttons();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        Tools::Buttons::ProductButton& button = *buttons[i];
        button.Setup(std::string(Products[i])).AddListener([this, &button] {
            _shopService->BuyProductForCurrency(button.ID, _onFailed);
        });
    }
}

void ShopCoinsPanel::Reset() {
    for (Tools::Buttons::ProductButton* button : Buttons()) {
        // An unset button is skipped here, whereas Setup needs all six.
        if (button) {
            button->RemoveListeners();
        }
    }
}

} // namespace UIManagement::GameWindows::Market
