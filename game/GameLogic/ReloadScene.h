#pragma once

#include "engine/core/Component.h"
#include "game/Services/ServicePtr.h"

namespace Services {
class AllServices;
class IGameLogic;
} // namespace Services
namespace Services::CollectService {
class ICollector;
}
namespace Services::ModelHoldersService {
class IHolder;
}
namespace Services::DataManagementService {
class IUserDatabaseProvider;
}
namespace Factory {
class IGameFactory;
}

namespace GameLogic {

// Restarts the level or goes on to the next one inside the game scene: the scene, its HUD and its holder
// cells stay; only the items and the timer are made anew. The level windows call it after closing.
class ReloadScene : public Engine::Component {
public:
    void ReloadLevel();
    void NextLevel();

protected:
    void Start() override;

private:
    void Restart(bool isReload);
    [[nodiscard]] Services::DataManagementService::IUserDatabaseProvider& UserProgress() const;

    Services::AllServices* _services = nullptr;
    Services::ServicePtr<Services::IGameLogic> _gameLogic;
    Services::ServicePtr<Factory::IGameFactory> _gameFactory;
    Services::ServicePtr<Services::CollectService::ICollector> _collector;
    Services::ServicePtr<Services::ModelHoldersService::IHolder> _holder;
    Services::DataManagementService::IUserDatabaseProvider* _userDatabaseProvider = nullptr;
};

} // namespace GameLogic
