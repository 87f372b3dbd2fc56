#pragma once

#include "game/Services/IService.h"

#include <string_view>
#include <typeindex>
#include <typeinfo>

namespace Services::DataManagementService {

class IConfigDatabaseProvider;
class IUserDatabaseProvider;
class IContainer;

// The one entry to both databases: the read-only game tables and the player's saved progress. The providers
// exist once this service's Initialization has run (it runs first of all services).
class IGlobalDatabaseService : public virtual IService {
public:
    static constexpr std::string_view FullName = "Services.DataManagementService.IGlobalDatabaseService";

    // The provider of the game tables.
    [[nodiscard]] virtual IConfigDatabaseProvider& ConfigDatabase() const = 0;
    // The provider of the player's saved progress.
    [[nodiscard]] virtual IUserDatabaseProvider& UserDatabase() const = 0;

    // The first container of the game tables that is a T. There is no fallback: only classes that the
    // database holds are asked for.
    template <class T>
    [[nodiscard]] T& GetConfigContainer() const {
        return dynamic_cast<T&>(GetConfigContainer(std::type_index(typeid(T)), &IsA<T>));
    }
    // The first container of the saved progress that is a T; no fallback either.
    template <class T>
    [[nodiscard]] T& GetUserContainer() const {
        return dynamic_cast<T&>(GetUserContainer(std::type_index(typeid(T)), &IsA<T>));
    }

    // Whether a container is of the class asked for (or derived from it).
    using ContainerTest = bool (*)(const IContainer& container);
    // Type-erased forms of the two above: type names the class (for the error when none is found), isA picks
    // the containers that qualify.
    [[nodiscard]] virtual IContainer& GetConfigContainer(std::type_index type, ContainerTest isA) const = 0;
    [[nodiscard]] virtual IContainer& GetUserContainer(std::type_index type, ContainerTest isA) const = 0;

    // Whether the level (its number as text) introduces new item kinds, so that the new-items window is
    // shown at its start. The level must be in the table.
    [[nodiscard]] virtual bool ShowNewItemsWindow(std::string_view level) const = 0;

    // Whether the game's tables could not be had at all (a broken install), so there is no game to play.
    [[nodiscard]] virtual bool IsInstallBroken() const { return false; }

private:
    template <class T>
    static bool IsA(const IContainer& container) {
        return dynamic_cast<const T*>(&container) != nullptr;
    }
};

} // namespace Services::DataManagementService
