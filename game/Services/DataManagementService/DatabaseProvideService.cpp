/*
 * Ties saving the progress to the application's quit and focus events. At start-up the progress
 * provider is cast to its saving interface and handed to a component on an object that outlives
 * scene changes; that component later calls Save on it.
 */
#include "game/Services/DataManagementService/DatabaseProvideService.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/Services/DataManagementService/DatabaseProvideServiceMono.h"
#include "game/Services/DataManagementService/IDatabaseService.h"
#include "game/Services/DataManagementService/IGlobalDatabaseService.h"
#include "game/Services/DataManagementService/IUserDatabaseProvider.h"

#include <stdexcept>

namespace Services::DataManagementService {

void DatabaseProvideService::CreateGameObject() {
    // The progress provider is also the database that saves itself; the tables are never saved.
    auto* progress = dynamic_cast<IDatabaseService*>(&_globalDatabaseService->UserDatabase());
    // Checked before the carrier is created, so a failure leaves no object behind in the scene.
    if (!progress) {
        throw std::logic_error("The saved progress cannot save itself");
    }
    _databaseService = {progress};
    Engine::Debug::Log("CreateGameObject");
    Engine::GameObject& carrier = Engine::GameObject::Create(ObjectName);
    Engine::DontDestroyOnLoad(carrier);
    // The component gets its own copy of the list but does not own the databases, which must
    // outlive it.
    carrier.AddComponent<DatabaseProvideServiceMono>().DatabaseServices = _databaseService;
}

void DatabaseProvideServiceMono::SaveAll() {
    for (IDatabaseService* database : DatabaseServices) {
        database->Save();
    }
}

} // namespace Services::DataManagementService
