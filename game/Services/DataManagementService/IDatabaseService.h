#pragma once

#include "game/Services/DataManagementService/Containers.h"

namespace Services::DataManagementService {

// A database that loads from and saves to its file.
class IDatabaseService {
public:
    virtual ~IDatabaseService() = default;
    [[nodiscard]] virtual ContainerList& Containers() = 0;
    virtual void Save() = 0;
    virtual void Load() = 0;
};

} // namespace Services::DataManagementService
