#pragma once

#include "engine/core/Event.h"
#include "engine/tasks/Task.h"
#include "game/Services/IService.h"

#include <string>
#include <string_view>

namespace Services::PiggyBank {

// The coin store that gold-coin triples fill during play, kept apart from the spendable coins.
class IPiggyBankService : public virtual IService {
public:
    static constexpr std::string_view FullName = "Services.PiggyBank.IPiggyBankService";

    // Raised whenever the bank's content is set.
    [[nodiscard]] virtual Engine::Event<>& OnPiggyBankChanged() = 0;
    // The key of the gold-coin item kind.
    [[nodiscard]] virtual std::string_view PiggyModelKey() const = 0;
    // Adds one triple's coins, never beyond the capacity.
    virtual void IncreaseCoins() = 0;
    // Draws whether the level (its number as text) gets the gold-coin kind, by the level's chance of it.
    [[nodiscard]] virtual bool IsSpawnCoins(std::string_view level) = 0;
    // Whether the bank holds exactly its capacity.
    [[nodiscard]] virtual bool BankIsFilled() const = 0;
    virtual void ResetBank() = 0;
    virtual void SetBank(int value) = 0;
    [[nodiscard]] virtual int GetBank() const = 0;
    // Opens the piggy bank window, once a window can open, when the bank is full; finishes at once otherwise.
    virtual Engine::Task<> OpenIfReadyToClaim() = 0;
};

} // namespace Services::PiggyBank
