/*
 * Holds the stock handling shared by the boosters. The count is read from the user database on
 * each call and not cached here, so it follows changes made elsewhere.
 */
#include "game/Services/BoosterService/Booster.h"

#include "game/Services/DataManagementService/IUserDatabaseProvider.h"
#include "game/UIManagement/GameWindows/MarketWindow.h"

namespace Services::BoosterService {

using UIManagement::GameWindows::MarketWindow;
using UIManagement::GameWindows::MarketWindowType;

Booster::Booster(DataManagementService::BoosterType type,
                 ServicePtr<UIManagement::UIWindows::IWindowsService> windowsService,
                 ServicePtr<DataManagementService::IGlobalDatabaseService> globalDatabaseService)
    : _windowsService(windowsService), _globalDatabaseService(globalDatabaseService), _type(type) {}

int Booster::Count() const {
    return _globalDatabaseService->UserDatabase().GetBoosterCount(_type);
}

bool Booster::OpenShopWhenOutOfStock() {
    if (Count() > 0) {
        return false;
    }
    _windowsService->OpenInCurrentLayer<MarketWindow>(MarketWindowType::CoinsPanel);
    return true;
}

void Booster::Spend() {
    // The event is raised from the database's callback, not directly here. The callback captures
    // this, so the booster must still exist when it runs.
    _globalDatabaseService->UserDatabase().DecreaseBooster(_type, 1, [this] { _onCountChanged.Raise(); });
}

} // namespace Services::BoosterService
