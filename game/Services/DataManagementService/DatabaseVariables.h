#pragma once

#include <string>

namespace Services::DataManagementService::DatabaseVariables {

// Where the databases live, under the application's persistent data folder.
struct SavePaths {
    static std::string DATABASE_SAVEPATH();
    static std::string TAMPLATE_SAVEPATH();
};

} // namespace Services::DataManagementService::DatabaseVariables
