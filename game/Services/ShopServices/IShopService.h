#pragma once

#include "game/Services/IService.h"

#include <functional>
#include <string>
#include <string_view>

namespace Services::ShopServices {

// The coin shop: booster packs for coins, coins for a rewarded advert, and whether this visit bought
// anything.
class IShopService : public virtual IService {
public:
    static constexpr std::string_view FullName = "Services.ShopServices.IShopService";

    // Pays the pack's price and gives its boosters, or runs onFailedPurchasing alone when the coins are
    // short.
    virtual void BuyProductForCurrency(const std::string& productName,
                                       std::function<void()> onFailedPurchasing) = 0;
    // Shows a rewarded advert; watched to its end, it pays the product's coins and runs onSuccessPurchase.
    virtual void BuyProductForAd(const std::string& productName, std::function<void()> onSuccessPurchase) = 0;
    [[nodiscard]] virtual bool IsBuySmth() const = 0;
    virtual void ResetPurchaseLogger() = 0;
};

} // namespace Services::ShopServices
