#pragma once

#include "game/Services/DataManagementService/IDatabaseProvideService.h"
#include "game/Services/ServicePtr.h"

#include <vector>

namespace Services::DataManagementService {

class IDatabaseService;
class IGlobalDatabaseService;

// Saves the progress whenever the application quits or loses focus, through a persistent scene object.
class DatabaseProvideService final : public IDatabaseProvideService {
public:
    static constexpr const char* ObjectName = "DatabaseProvideService";

    explicit DatabaseProvideService(ServicePtr<IGlobalDatabaseService> globalDatabaseService)
        : _globalDatabaseService(globalDatabaseService) {}

    void Initialization() override { CreateGameObject(); }

private:
    void CreateGameObject();

    ServicePtr<IGlobalDatabaseService> _globalDatabaseService;
    std::vector<IDatabaseService*> _databaseService;
};

} // namespace Services::DataManagementService
