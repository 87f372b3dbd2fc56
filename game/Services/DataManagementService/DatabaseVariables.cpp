/*
 * Builds each folder path anew from the persistent data folder; nothing is created here,
 * DatabaseProvider::EnsureFolder makes the database folder before use.
 */
#include "game/Services/DataManagementService/DatabaseVariables.h"

#include "engine/app/Application.h"

namespace Services::DataManagementService::DatabaseVariables {

std::string SavePaths::DATABASE_SAVEPATH() {
    return Engine::Application::PersistentDataPath() + "/.database";
}

std::string SavePaths::TAMPLATE_SAVEPATH() {
    return Engine::Application::PersistentDataPath() + "/Resources";
}

} // namespace Services::DataManagementService::DatabaseVariables
