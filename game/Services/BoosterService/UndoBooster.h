#pragma once

#include "game/Services/BoosterService/Booster.h"
#include "game/Services/BoosterService/IUndoBooster.h"
#include "game/Services/CollectService/ICollector.h"

namespace Services::BoosterService {

// Puts the item that entered the row last back onto the field, wherever it stands in the row, and closes
// the row up. An empty row, or one whose triple is still leaving, is left alone and nothing is spent.
class UndoBooster final : public Booster, public IUndoBooster {
public:
    UndoBooster(ServicePtr<CollectService::ICollector> modelCollector,
                ServicePtr<UIManagement::UIWindows::IWindowsService> windowsService,
                ServicePtr<DataManagementService::IGlobalDatabaseService> globalDatabaseService);

    void UseBooster() override;

private:
    ServicePtr<CollectService::ICollector> _modelCollector;
};

} // namespace Services::BoosterService
