/*
 * Holds the shop's price list and the state of one shop visit. Products are identified by name:
 * coin packs are entries of a compile-time table, while the advert product stands apart with its
 * own name and amount. A purchase for coins marks the purchase logger, which IsBuySmth reads until
 * ResetPurchaseLogger clears it for the next visit.
 */
#pragma once

#include "game/Services/DataManagementService/ProgressTypes.h"
#include "game/Services/ServicePtr.h"
#include "game/Services/ShopServices/IShopService.h"
#include "game/Services/ShopServices/ShopPurchaseLogger.h"

#include <array>
#include <string_view>

namespace Ads {
// Forward declarations are enough here because ServicePtr stores a plain pointer. Code that calls
// through one needs the full interface, since Value reads its FullName.
class IGlobalAdService;
}
namespace Services::AchievementsService {
class IAchievementsService;
}
namespace Services::AudioService {
class IAudioService;
}
namespace Services::DataManagementService {
class IGlobalDatabaseService;
}
namespace Services::FirebaseService {
class IAnalyticService;
}

namespace Services::ShopServices {

// The fixed price list of the shop; the analytics, the achievements and the sounds come from the registry.
class ShopService final : public IShopService {
public:
    // One pack: the name callers ask for, the booster it gives, how many, and the price of the
    // whole pack in coins.
    struct Product {
        std::string_view name;
        DataManagementService::BoosterType booster;
        int count;
        int price;
    };
    // A pack of five costs 25 coins less than five single ones: 225 against 5 * 50 = 250 for Undo.
    // Names must be unique, as Find returns the first match.
    static constexpr std::array<Product, 6> Products{{
        {"UndoBooster1", DataManagementService::BoosterType::Undo, 1, 50},
        {"UndoBooster5", DataManagementService::BoosterType::Undo, 5, 225},
        {"HintBooster1", DataManagementService::BoosterType::Hint, 1, 60},
        {"HintBooster5", DataManagementService::BoosterType::Hint, 5, 275},
        {"ShuffleBooster1", DataManagementService::BoosterType::Shuffle, 1, 55},
        {"ShuffleBooster5", DataManagementService::BoosterType::Shuffle, 5, 250},
    }};
    static constexpr std::string_view ForAdCoins = "ForAdCoins15";
    static constexpr int ForAdCoinsAmount = 15;

    ShopService(ServicePtr<DataManagementService::IGlobalDatabaseService> globalDatabaseService,
                ServicePtr<Ads::IGlobalAdService> globalAdService);

    void Initialization() override {}
    void BuyProductForCurrency(const std::string& productName,
                               std::function<void()> onFailedPurchasing) override;
    void BuyProductForAd(const std::string& productName, std::function<void()> onSuccessPurchase) override;
    // Covers purchases for coins; advert coins leave it unchanged.
    [[nodiscard]] bool IsBuySmth() const override { return _purchaseLogger.IsBuySomething(); }
    void ResetPurchaseLogger() override { _purchaseLogger.Reset(); }

    // The pack of that identifier, or nothing when the list has none.
    [[nodiscard]] static const Product* Find(std::string_view productName);

private:
    // Keeps a reference to the product in its callback, so it must be given an entry of Products,
    // not a temporary.
    void TryToBuy(const Product& product, std::function<void()> onFailed);

    ServicePtr<DataManagementService::IGlobalDatabaseService> _globalDatabaseService;
    ServicePtr<Ads::IGlobalAdService> _globalAdService;
    ShopPurchaseLogger _purchaseLogger;
    ServicePtr<FirebaseService::IAnalyticService> _analytics;
    ServicePtr<AchievementsService::IAchievementsService> _achievements;
    ServicePtr<AudioService::IAudioService> _audioService;
};

} // namespace Services::ShopServices
