/*
 * Sets up the single button that trades an advert for coins. The product ID given to the button by
 * Setup is the one read back when it is pressed, so Setup has to come before a press.
 */
#include "game/UIManagement/GameWindows/FreeCoinsWindow.h"

#include "game/Localization/Variables.h"
#include "game/Services/AllServices.h"
#include "game/Services/ShopServices/IShopService.h"
#include "game/Services/ShopServices/ShopService.h"
#include "game/Tools/Buttons/ProductButton.h"
#include "game/UIManagement/UIWindows/IWindowsService.h"

#include <string>

namespace UIManagement::GameWindows {

void FreeCoinsWindow::Start() {
    _shopService = Services::AllServices::Container().Single<Services::ShopServices::IShopService>();
    getCoins->Setup(std::string(Services::ShopServices::ShopService::ForAdCoins));
    getCoins->SetText(Localization::Variables::ReplaceAndLocalize("freeCoinsWindowButton",
                                                                  Localization::Variables::Sprites::AdGreen));
    getCoins->AddListener([this] {
        // The callback takes a copy of the windows service instead of this, so closing the window
        // does not depend on the window's own fields.
        _shopService->BuyProductForAd(
            getCoins->ID, [windowsService = _windowsService] { windowsService->CloseTopmostWindow({}); });
    });
}

} // namespace UIManagement::GameWindows
