/*
 * Fills, reads and empties the piggy bank and offers its window once it is full. The amount is not
 * stored here: reads and writes go through Progress to the user database, whose change event is
 * passed on as OnPiggyBankChanged. Initialization must come first, since it makes that
 * subscription and fetches the windows service that OpenIfReadyToClaim waits on.
 */
#pragma once

#include "engine/core/Event.h"
#include "game/Services/DataManagementService/IGlobalDatabaseService.h"
#include "game/Services/PiggyBank/IPiggyBankService.h"
#include "game/Services/ServicePtr.h"
#include "game/UIManagement/UIWindows/IWindowsService.h"
#include "game/UIManagement/UIWindows/Windows/BaseWindow.h"

#include <memory>

namespace Services::PiggyBank {

// The bank's content lives in the saved progress, which keeps it within 0 and the capacity.
class PiggyBankService final : public IPiggyBankService {
public:
    // From an empty bank, 1500 / 50 = 30 triples fill it.
    static constexpr int PiggyBankCoinsIncreaseValue = 50;
    static constexpr int Capacity = 1500;
    static constexpr std::string_view ModelKey = "star_gold_coin_round";

    explicit PiggyBankService(
        ServicePtr<DataManagementService::IGlobalDatabaseService> globalDatabaseService);

    void Initialization() override;

    [[nodiscard]] Engine::Event<>& OnPiggyBankChanged() override { return _onPiggyBankChanged; }
    [[nodiscard]] std::string_view PiggyModelKey() const override { return ModelKey; }
    void IncreaseCoins() override;
    [[nodiscard]] bool IsSpawnCoins(std::string_view level) override;
    // Exact equality is enough because the saved progress caps the amount: 1480 + 50 is kept as
    // 1500, not 1530. Without that cap a bank could step over the capacity and never count as
    // full.
    [[nodiscard]] bool BankIsFilled() const override { return GetBank() == Capacity; }
    void ResetBank() override { SetBank(0); }
    void SetBank(int value) override;
    [[nodiscard]] int GetBank() const override;
    Engine::Task<> OpenIfReadyToClaim() override;

private:
    [[nodiscard]] DataManagementService::IUserDatabaseProvider& Progress() const;
    // True while an offer's routine is alive or the window it opened still exists.
    [[nodiscard]] bool OfferInProgress() const;

    ServicePtr<DataManagementService::IGlobalDatabaseService> _globalDatabaseService;
    ServicePtr<UIManagement::UIWindows::IWindowsService> _windowsService;
    Engine::Event<> _onPiggyBankChanged;
    // Its handler captures this service, so the two belong together.
    Engine::Subscription _progressChanged;
    // The offer that waits for its turn (alive while its routine is), and the window an offer opened.
    std::weak_ptr<const bool> _waitingOffer;
    Engine::Ref<UIManagement::UIWindows::Windows::BaseWindow> _shownOffer;
};

} // namespace Services::PiggyBank
