/*
 * Sells booster packs for coins and gives coins for a watched advert. A coin purchase goes from
 * Find to TryToBuy, which leaves the balance check to DecreaseCoins and does the rest in its
 * success or failure callback. The advert path does its work in the callback of the ad service.
 * Both paths reach the saved progress through the global database service and play the same sound.
 */
#include "game/Services/ShopServices/ShopService.h"

#include "engine/core/Log.h"
#include "game/Ads/IGlobalAdService.h"
#include "game/Services/AchievementsService/IAchievementsService.h"
#include "game/Services/AllServices.h"
#include "game/Services/AudioService/IAudioService.h"
#include "game/Services/DataManagementService/IGlobalDatabaseService.h"
#include "game/Services/DataManagementService/IUserDatabaseProvider.h"
#include "game/Services/FirebaseService/IAnalyticService.h"

#include <algorithm>

namespace Services::ShopServices {

ShopService::ShopService(ServicePtr<DataManagementService::IGlobalDatabaseService> globalDatabaseService,
                         ServicePtr<Ads::IGlobalAdService> globalAdService)
    : _globalDatabaseService(globalDatabaseService), _globalAdService(globalAdService) {
    // These three are fetched from the registry here, so a service registered later stays empty in
    // this object and raises ServiceNotRegistered when it is called through.
    auto& services = AllServices::Container();
    _analytics = services.Single<FirebaseService::IAnalyticService>();
    _achievements = services.Single<AchievementsService::IAchievementsService>();
    _audioService = services.Single<AudioService::IAudioService>();
}

const ShopService::Product* ShopService::Find(std::string_view productName) {
    const auto* found = std::find_if(Products.begin(), Products.end(), [productName](const Product& product) {
        return product.name == productName;
    });
    return found == Products.end() ? nullptr : found;
}

void ShopService::BuyProductForCurrency(const std::string& productName,
                                        std::function<void()> onFailedPurchasing) {
    const Product* product = Find(productName);
    // An unknown name is logged and ends the call; onFailedPurchasing does not run, as it stands
    // for a lack of coins.
    if (!product) {
        Engine::Debug::LogError("BuyProductForCurrency haven't " + productName + " product");
        return;
    }
    TryToBuy(*product, std::move(onFailedPurchasing));
}

void ShopService::TryToBuy(const Product& product, std::function<void()> onFailed) {
    auto& progress = _globalDatabaseService->UserDatabase();
    // The cast is to a reference, so a progress object without IIncreaseCurrency throws
    // std::bad_cast here, before any coins are taken.
    auto& currency = dynamic_cast<DataManagementService::IIncreaseCurrency&>(progress);
    // The callbacks may hold product by reference because it points into the static price list.
    // For UndoBooster5 this takes 225 coins, adds 225 to the SpendCoins achievement and gives 5
    // Undo boosters.
    progress.DecreaseCoins(
        product.price,
        [this, &product, &currency] {
            _audioService->Play(AudioService::SoundName::ShopPurchase);
            _purchaseLogger.LogBuy();
            _achievements->IncreaseAchievementProgress(DataManagementService::AchievementsType::SpendCoins,
                                                       product.price);
            currency.IncreaseBooster(product.booster, product.count);
        },
        [onFailed = std::move(onFailed)] {
            // An empty std::function would throw when called, so callers may pass none.
            if (onFailed) {
                onFailed();
            }
        });
}

// Advert coins do not count as a purchase: the free-coins offer still follows the visit.
void ShopService::BuyProductForAd(const std::string& productName, std::function<void()> onSuccessPurchase) {
    // ForAdCoins is the one product sold this way; other names are ignored without a log entry.
    if (productName != ForAdCoins) {
        return;
    }
    _globalAdService->ShowRewarded([this, onSuccess = std::move(onSuccessPurchase)] {
        // The database is looked up when the reward arrives, not when the advert is requested.
        dynamic_cast<DataManagementService::IIncreaseCurrency&>(_globalDatabaseService->UserDatabase())
            .IncreaseCoins(ForAdCoinsAmount);
        _audioService->Play(AudioService::SoundName::ShopPurchase);
        _analytics->LogShopCoins();
        if (onSuccess) {
            onSuccess();
        }
    });
}

} // namespace Services::ShopServices
