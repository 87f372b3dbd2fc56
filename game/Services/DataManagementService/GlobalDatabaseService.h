#pragma once

#include "game/Services/DataManagementService/ConfigDatabaseProvider.h"
#include "game/Services/DataManagementService/IGlobalDatabaseService.h"
#include "game/Services/DataManagementService/UserDatabaseProvider.h"

#include <memory>

namespace Services::DataManagementService {

// Loads both databases first of all services, sizes the progress from the tables and writes it once.
class GlobalDatabaseService final : public IGlobalDatabaseService {
public:
    GlobalDatabaseService() = default;

    void Initialization() override { Initialize(); }
    void Initialize();
    // Saves the progress (the tables are never saved).
    void Save();
    // Whether Initialize has run: the databases exist from then on.
    [[nodiscard]] bool IsLoaded() const { return _userDatabase != nullptr; }

    [[nodiscard]] IConfigDatabaseProvider& ConfigDatabase() const override;
    [[nodiscard]] IUserDatabaseProvider& UserDatabase() const override;
    [[nodiscard]] ConfigDatabaseProvider& ConfigProvider() const;
    [[nodiscard]] UserDatabaseProvider& UserProvider() const;

    [[nodiscard]] IContainer& GetConfigContainer(std::type_index type, ContainerTest isA) const override;
    [[nodiscard]] IContainer& GetUserContainer(std::type_index type, ContainerTest isA) const override;
    [[nodiscard]] bool ShowNewItemsWindow(std::string_view level) const override;
    [[nodiscard]] bool IsInstallBroken() const override {
        return _configDatabase && _configDatabase->IsBroken();
    }

private:
    std::unique_ptr<ConfigDatabaseProvider> _configDatabase;
    std::unique_ptr<UserDatabaseProvider> _userDatabase;
};

} // namespace Services::DataManagementService
