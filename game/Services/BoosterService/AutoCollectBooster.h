#pragma once

#include "game/Services/AchievementsService/IAchievementsService.h"
#include "game/Services/BoosterService/Booster.h"
#include "game/Services/BoosterService/IAutoCollectBooster.h"
#include "game/Services/CollectService/ICollector.h"
#include "game/Services/IGameLogic.h"
#include "game/Services/ModelHoldersService/IHolder.h"

#include <span>

namespace Services::BoosterService {

// Completes a triple for the player: the first kind with a pair in the row, else the row's first kind, from
// the items free on the field; with an empty row, three of the first kind still on the board. It acts only
// when the cells left can take what it brings, and only on a settled row; otherwise nothing is spent.
class AutoCollectBooster final : public Booster, public IAutoCollectBooster {
public:
    static constexpr int MaxCountToDelete = 3;

    AutoCollectBooster(ServicePtr<CollectService::ICollector> modelCollector,
                       ServicePtr<UIManagement::UIWindows::IWindowsService> windowsService,
                       ServicePtr<IGameLogic> gameLogic, ServicePtr<ModelHoldersService::IHolder> holder,
                       ServicePtr<DataManagementService::IGlobalDatabaseService> globalDatabaseService);

    void UseBooster() override;

private:
    // Each goes into the row as a tapped item does.
    void Collect(std::span<const Engine::Ref<::GameLogic::Model>> models);

    ServicePtr<CollectService::ICollector> _modelCollector;
    ServicePtr<IGameLogic> _gameLogic;
    ServicePtr<ModelHoldersService::IHolder> _holder;
    ServicePtr<AchievementsService::IAchievementsService> _achievementService;
};

} // namespace Services::BoosterService
