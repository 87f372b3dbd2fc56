/*
 * Buys from the shop window and checks what a purchase, a refusal or an advert does to coins,
 * boosters, the spending record, sounds and tabs. SetCoins fixes the balance first, Open brings
 * the shop up on a chosen tab, a tap does the buying, and CloseShop leaves time for the free-coins
 * offer that may follow. The shop service is given its advert service when it is built, so it is
 * built anew over the fixture's fakes. The player's progress carries over from case to case, so
 * boosters and spending are compared with values read just before the tap.
 */
#include "engine/ui/Text.h"
#include "game/Localization/Variables.h"
#include "game/Services/DataManagementService/IUserDatabaseProvider.h"
#include "game/Services/DataManagementService/UserRecords.h"
#include "game/Services/ShopServices/ShopService.h"
#include "game/Tools/Buttons/ProductButton.h"
#include "game/Tools/SetCurrentObject/ShopPanel.h"
#include "game/UIManagement/GameWindows/FreeCoinsWindow.h"
#include "game/UIManagement/GameWindows/Market/ShopPanelSwitcher.h"
#include "game/UIManagement/GameWindows/MarketWindow.h"
#include "tests/game/UIManagement/GameWindows/LevelWindowsFixture.h"

#include <algorithm>

namespace {

using Services::AudioService::SoundName;
using Services::DataManagementService::AchievementsType;
using Services::DataManagementService::BoosterType;
using Services::DataManagementService::PropertyType;
using UIManagement::GameWindows::FreeCoinsWindow;
using UIManagement::GameWindows::MarketWindow;
using UIManagement::GameWindows::MarketWindowType;

class Shop : public TestLevelWindows::LevelWindows {
protected:
    void SetUp() override {
        // Has to come first: it registers the fake adverts that the new shop service is given
        // below.
        LevelWindows::SetUp();
        // Made again so that it speaks to the test's adverts and sounds.
        Registry().RegisterSingle<Services::ShopServices::IShopService>(
            std::make_unique<Services::ShopServices::ShopService>(
                Registry().Single<Services::DataManagementService::IGlobalDatabaseService>(),
                Registry().Single<Ads::IGlobalAdService>()));
    }

    [[nodiscard]] static int Coins() { return Progress().GetPropertyCount(PropertyType::Coins); }
    static void SetCoins(int coins) {
        // The balance is emptied and then filled, so the result does not depend on what was there:
        // from 275 it goes to 0 and then to, say, 249.
        Progress().DecreaseCoins(Coins(), {}, {});
        dynamic_cast<Services::DataManagementService::IIncreaseCurrency&>(Progress()).IncreaseCoins(coins);
    }
    [[nodiscard]] static int SpentCoins() {
        const auto& records = Progress().AchievementsDates();
        // The search compares the type of each record. Before there is a record of spending the
        // answer is 0, so a difference can be taken from the first purchase on.
        const auto found = std::ranges::find(records, AchievementsType::SpendCoins,
                                             &Services::DataManagementService::AchievementsData::type);
        return found == records.end() ? 0 : found->value;
    }
    MarketWindow& Open(MarketWindowType tab) {
        Windows().OpenInCurrentLayer<MarketWindow>(tab);
        // 72 frames for the window to open, so that its buttons can be tapped on return. The
        // reference serves only as long as the shop stays open.
        StepSeconds(1.2F);
        return dynamic_cast<MarketWindow&>(Windows().TopmostWindow().Value());
    }
    [[nodiscard]] static std::string CurrentTab(const MarketWindow& window) {
        return window.shopPanelSwitcher->CurrentSetuper().Current()->Name();
    }
    void CloseShop() {
        TapButton("CloseButton");
        // Long enough for the shop to go and for the free-coins window to come up in its place,
        // where it does.
        StepSeconds(1.5F);
    }
};

TEST_F(Shop, APackIsPaidForAndCountedOnlyWhenTheCoinsSuffice) {
    struct Case {
        const char* button;
        int coins;
        BoosterType booster;
        int added;
        int price;
    };
    // The first two rows have exactly the price, so the balance ends at 0. In the last two the
    // coins fall short, and added and price are 0 because nothing may change.
    const Case cases[] = {{"undoBoosters1", 50, BoosterType::Undo, 1, 50},
                          {"hintBoosters5", 275, BoosterType::Hint, 5, 275},
                          {"shuffleBoosters5", 249, BoosterType::Shuffle, 0, 0},
                          {"shuffleBoosters1", 0, BoosterType::Shuffle, 0, 0}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.button);
        SetCoins(test.coins);
        MarketWindow& window = Open(MarketWindowType::CoinsPanel);
        const int boosters = Progress().GetBoosterCount(test.booster);
        // Read after SetCoins, so emptying the old balance cannot count towards the spending
        // measured here. For hintBoosters5 the tap must then add 275 to it, with five boosters and
        // one purchase sound.
        const int spent = SpentCoins();
        const std::size_t sounds = Audio().Times(SoundName::ShopPurchase).size();

        TapButton(test.button);
        EXPECT_EQ(Coins(), test.coins - test.price);
        EXPECT_EQ(Progress().GetBoosterCount(test.booster), boosters + test.added);
        EXPECT_EQ(SpentCoins(), spent + test.price);
        EXPECT_EQ(Audio().Times(SoundName::ShopPurchase).size(), sounds + (test.added > 0 ? 1U : 0U));
        // Short of coins, the shop turns to the tab where coins are earned.
        EXPECT_EQ(CurrentTab(window), test.added > 0 ? "CoinsPanel" : "PurchasePanel");
        EXPECT_EQ(window.coinsText->text,
                  Localization::Variables::ReplaceAndLocalize("shopWindowCoins", std::to_string(Coins())))
            << "the balance follows the purchase";
        CloseShop();
        Windows().CloseTopmostWindow({}); // the free-coins offer, where it followed
        StepSeconds(1.0F);
    }
}

TEST_F(Shop, AProductNotOnTheListChangesNothing) {
    SetCoins(1000);
    bool failed = false;
    // The service is called directly, with no window open. With 1000 coins at hand a lack of money
    // cannot be the reason that nothing is bought, and the callback for a failed purchase stays
    // silent too.
    Registry().Single<Services::ShopServices::IShopService>()->BuyProductForCurrency("UndoBooster2",
                                                                                     [&] { failed = true; });
    Registry().Single<Services::ShopServices::IShopService>()->BuyProductForAd("ForAdCoins30", {});
    EXPECT_EQ(Coins(), 1000);
    EXPECT_FALSE(failed);
    EXPECT_EQ(Ads().rewarded, 0);
    EXPECT_FALSE(Registry().Single<Services::ShopServices::IShopService>()->IsBuySmth());
}

TEST_F(Shop, LeavingWithoutBuyingOffersFreeCoinsWhichCloseOnceTheAdvertPays) {
    struct Case {
        const char* name;
        const char* press; // in the shop, or nothing
        bool offered;
    };
    // The offer hangs on whether a pack was bought, not on whether coins came in: coins from an
    // advert still leave it due.
    const Case cases[] = {{"nothing bought", nullptr, true},
                          {"a pack bought", "undoBoosters1", false},
                          {"advert coins are no purchase", "coinsForAd", true}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        SetCoins(100);
        // The button for advert coins is on PurchasePanel and the packs are on CoinsPanel, and a
        // tap needs its button on the open tab.
        Open(test.press && std::string_view(test.press) == "coinsForAd" ? MarketWindowType::PurchasePanel
                                                                        : MarketWindowType::CoinsPanel);
        if (test.press) {
            TapButton(test.press);
            // Only the coins button asks for an advert. Its count goes back to 0 so that the
            // offer's own advert is counted from there.
            if (Ads().rewarded > 0) {
                Ads().Earn();
                Ads().rewarded = 0;
            }
        }
        CloseShop();
        const auto topmost = Windows().TopmostWindow();
        // The handle is tested before Get is used, as there may be no window at all. A mismatch
        // ends the test here, because the steps below tap a button of the offer.
        ASSERT_EQ(static_cast<bool>(topmost) && dynamic_cast<FreeCoinsWindow*>(topmost.Get()) != nullptr,
                  test.offered);
        if (!test.offered) {
            continue;
        }
        // Read after any advert coins from the shop, so the 15 are the offer's alone: with nothing
        // bought, 100 becomes 115.
        const int coins = Coins();
        TapButton("getCoins");
        ASSERT_EQ(Ads().rewarded, 1);
        Ads().Earn();
        Ads().rewarded = 0;
        StepSeconds(1.5F);
        EXPECT_EQ(Coins(), coins + 15);
        EXPECT_FALSE(Windows().TopmostWindow()) << "the offer closes itself once paid";
    }
}

} // namespace
