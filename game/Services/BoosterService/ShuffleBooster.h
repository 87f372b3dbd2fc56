#pragma once

#include "game/Services/AchievementsService/IAchievementsService.h"
#include "game/Services/BoosterService/Booster.h"
#include "game/Services/BoosterService/IShuffleBooster.h"
#include "game/Services/IGameLogic.h"

namespace Services::BoosterService {

// Throws every item free on the field to a new random point above it, from where it falls again; the items
// in the row stay where they are.
class ShuffleBooster final : public Booster, public IShuffleBooster {
public:
    ShuffleBooster(ServicePtr<IGameLogic> gameLogic,
                   ServicePtr<UIManagement::UIWindows::IWindowsService> windowsService,
                   ServicePtr<DataManagementService::IGlobalDatabaseService> globalDatabaseService);

    void UseBooster() override;

private:
    ServicePtr<IGameLogic> _gameLogic;
    ServicePtr<AchievementsService::IAchievementsService> _achievementService;
};

} // namespace Services::BoosterService
