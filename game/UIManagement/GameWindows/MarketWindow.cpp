/*
 * Runs the shop from opening to closing. OnOpening fetches the services, selects the tab, wires
 * the products and follows the coin balance; OnClosed undoes the wiring and starts a detached task
 * that may offer free coins. The purchase record of the shop service links the two ends: it is
 * reset on opening and asked after closing.
 */
#include "game/UIManagement/GameWindows/MarketWindow.h"

#include "engine/ui/Text.h"
#include "game/Localization/Variables.h"
#include "game/Services/AllServices.h"
#include "game/Services/DataManagementService/IGlobalDatabaseService.h"
#include "game/Services/DataManagementService/IUserDatabaseProvider.h"
#include "game/Services/ShopServices/IShopService.h"
#include "game/Services/ShopServices/ShopService.h"
#include "game/Tools/Buttons/ProductButton.h"
#include "game/UIManagement/GameWindows/FreeCoinsWindow.h"
#include "game/UIManagement/GameWindows/Market/ShopCoinsPanel.h"
#include "game/UIManagement/GameWindows/Market/ShopPanelSwitcher.h"
#include "game/UIManagement/UIWindows/IWindowsService.h"

#include <string>

namespace UIManagement::GameWindows {

namespace {

// Runs on after the shop is gone, so it holds only the services, which outlive every window.
Engine::Task<> OfferFreeCoins(Services::ServicePtr<UIWindows::IWindowsService> windowsService,
                              Services::ServicePtr<Services::ShopServices::IShopService> shopService) {
    co_await windowsService->WaitUntilCanOpen();
    // Asked only after the wait, so a purchase recorded in the meantime still prevents the offer.
    if (!shopService->IsBuySmth()) {
        windowsService->OpenInCurrentLayer<FreeCoinsWindow>();
    }
}

} // namespace

void MarketWindow::OnOpening(MarketWindowType payload) {
    auto& services = Services::AllServices::Container();
    _shopService = services.Single<Services::ShopServices::IShopService>();
    // Starts this visit with a clean purchase record; otherwise an earlier purchase could suppress
    // the free coins offer.
    _shopService->ResetPurchaseLogger();
    _userDatabaseService =
        &services.Single<Services::DataManagementService::IGlobalDatabaseService>()->UserDatabase();

    shopPanelSwitcher->Init(ToString(payload));
    // When a pack cannot be bought, the player is moved to the PurchasePanel tab. This goes
    // through the selector that the switcher's Init has just built.
    shopCoinsPanel->Init(_shopService, [this] {
        shopPanelSwitcher->CurrentSetuper().SetCurrent(ToString(MarketWindowType::PurchasePanel));
    });
    shopCoinsPanel->Setup();
    coinsForAd->Setup(std::string(Services::ShopServices::ShopService::ForAdCoins)).AddListener([this] {
        // The callback is empty, so nothing here closes the shop after the advert.
        _shopService->BuyProductForAd(coinsForAd->ID, {});
    });

    _coinsChanged = _userDatabaseService->OnValueChanged().Subscribe([this] { ShowCoins(); });
    // Fills in the balance at once instead of waiting for the first change.
    ShowCoins();
}

void MarketWindow::ShowCoins() {
    if (coinsText) {
        coinsText->text = Localization::Variables::ReplaceAndLocalize(
            "shopWindowCoins", std::to_string(_userDatabaseService->GetPropertyCount(
                                   Services::DataManagementService::PropertyType::Coins)));
    }
}

void MarketWindow::OnClosed() {
    // The subscription's callback captures this, so it is dropped as soon as the window closes.
    _coinsChanged.Reset();
    shopCoinsPanel->Reset();
    OfferFreeCoins(_windowsService, _shopService).Forget();
}

} // namespace UIManagement::GameWindows
