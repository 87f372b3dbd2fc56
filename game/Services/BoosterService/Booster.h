#pragma once

#include "game/Services/BoosterService/IBooster.h"
#include "game/Services/DataManagementService/IGlobalDatabaseService.h"
#include "game/Services/DataManagementService/ProgressTypes.h"
#include "game/Services/ServicePtr.h"
#include "game/UIManagement/UIWindows/IWindowsService.h"

namespace Services::BoosterService {

// What the three boosters share: the stock of their kind in the player's progress, the shop when it is empty,
// and spending one after a use that acted.
class Booster : public virtual IBooster {
public:
    [[nodiscard]] int Count() const final;
    [[nodiscard]] Engine::Event<>& OnCountChanged() final { return _onCountChanged; }
    [[nodiscard]] bool CheckCount() const final { return Count() > 0; }
    void Initialization() override {}

protected:
    Booster(DataManagementService::BoosterType type,
            ServicePtr<UIManagement::UIWindows::IWindowsService> windowsService,
            ServicePtr<DataManagementService::IGlobalDatabaseService> globalDatabaseService);

    // The first step of every use: with none left, the shop opens on its boosters tab and the use stops
    // there. True when it did.
    bool OpenShopWhenOutOfStock();
    // Takes one from the stock (raising OnCountChanged, then the progress's change).
    void Spend();

    ServicePtr<UIManagement::UIWindows::IWindowsService> _windowsService;
    ServicePtr<DataManagementService::IGlobalDatabaseService> _globalDatabaseService;

private:
    DataManagementService::BoosterType _type;
    Engine::Event<> _onCountChanged;
};

} // namespace Services::BoosterService
