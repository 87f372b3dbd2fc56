#pragma once

#include "game/Services/DataManagementService/IGlobalDatabaseService.h"
#include "game/Services/DataManagementService/UserDatabaseProvider.h"

#include <stdexcept>

namespace TestAds {

// The progress of a player on a map of 30 levels, kept in memory; the game tables are not there.
class FakeDatabase final : public Services::DataManagementService::IGlobalDatabaseService {
public:
    FakeDatabase() { progress.SetNewLevels(30); }

    void Initialization() override {}
    [[nodiscard]] Services::DataManagementService::IConfigDatabaseProvider& ConfigDatabase() const override {
        throw std::logic_error("no game tables in this test");
    }
    [[nodiscard]] Services::DataManagementService::IUserDatabaseProvider& UserDatabase() const override {
        return progress;
    }
    [[nodiscard]] Services::DataManagementService::IContainer&
    GetConfigContainer(std::type_index /*type*/, ContainerTest /*isA*/) const override {
        throw std::logic_error("no game tables in this test");
    }
    [[nodiscard]] Services::DataManagementService::IContainer&
    GetUserContainer(std::type_index /*type*/, ContainerTest /*isA*/) const override {
        throw std::logic_error("no containers in this test");
    }
    [[nodiscard]] bool ShowNewItemsWindow(std::string_view /*level*/) const override { return false; }

    mutable Services::DataManagementService::UserDatabaseProvider progress;
};

} // namespace TestAds
