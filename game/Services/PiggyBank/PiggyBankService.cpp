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

Engine::Task<> PiggyBankService::OpenIfReadyToClaim() {
    if (!BankIsFilled()) {
        co_return;
    }
    co_await _windowsService->WaitUntilCanOpen();
    _windowsService->OpenInCurrentLayer<UIManagement::GameWindows::PiggyBankWindow>();
}

DataManagementService::IUserDatabaseProvider& PiggyBankService::Progress() const {
    return _globalDatabaseService->UserDatabase();
}

} // namespace Services::PiggyBank
