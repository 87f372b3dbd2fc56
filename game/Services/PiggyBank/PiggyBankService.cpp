#include "game/Services/PiggyBank/PiggyBankService.h"

#include "engine/core/CompositeFormat.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/GoogleSheets/GoogleSheetsSettings/ConfigRecords.h"
#include "game/Services/AllServices.h"
#include "game/Services/DataManagementService/IConfigDatabaseProvider.h"
#include "game/Services/DataManagementService/IUserDatabaseProvider.h"
#include "game/UIManagement/GameWindows/PiggyBankWindow.h"

namespace Services::PiggyBank {

PiggyBankService::PiggyBankService(
    ServicePtr<DataManagementService::IGlobalDatabaseService> globalDatabaseService)
    : _globalDatabaseService(globalDatabaseService) {}

void PiggyBankService::Initialization() {
    _windowsService = AllServices::Container().Single<UIManagement::UIWindows::IWindowsService>();
    _progressChanged = Progress().OnPiggyBankChanged().Subscribe([this] { _onPiggyBankChanged.Raise(); });
}

void PiggyBankService::IncreaseCoins() {
    SetBank(GetBank() + PiggyBankCoinsIncreaseValue);
}

bool PiggyBankService::IsSpawnCoins(std::string_view level) {
    const float pigProbability =
        _globalDatabaseService->ConfigDatabase().LevelDates().at(std::string(level))->pigProbability;
    Engine::Debug::Log(Engine::CompositeFormat::Format("Pig Probability {0}", pigProbability).value_or(""));
    // A draw of exactly 0 would otherwise give coins to a level that has no chance of them.
    return pigProbability > 0.0F && Engine::Random::Value() <= pigProbability;
}

void PiggyBankService::SetBank(int value) {
    Progress().SetPiggyBank(value);
}

int PiggyBankService::GetBank() const {
    return Progress().PiggyBank();
}

// One offer at a time: a level entered again while the last offer still waits for its turn, or still stands,
// offers nothing more, so that the player is not shown the bank twice in a row.
Engine::Task<> PiggyBankService::OpenIfReadyToClaim() {
    if (!BankIsFilled() || OfferInProgress()) {
        co_return;
    }
    // Ends with this routine however it ends, also when its owner stops it while it waits.
    const auto waiting = std::make_shared<const bool>(true);
    _waitingOffer = waiting;
    co_await _windowsService->WaitUntilCanOpen();
    // A window that stood meanwhile may have paid the bank out.
    if (!BankIsFilled()) {
        co_return;
    }
    _windowsService->OpenInCurrentLayer<UIManagement::GameWindows::PiggyBankWindow>();
    _shownOffer = _windowsService->TopmostWindow();
}

bool PiggyBankService::OfferInProgress() const {
    return !_waitingOffer.expired() || _shownOffer;
}

DataManagementService::IUserDatabaseProvider& PiggyBankService::Progress() const {
    return _globalDatabaseService->UserDatabase();
}

} // namespace Services::PiggyBank
