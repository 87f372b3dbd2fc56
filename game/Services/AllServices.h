#pragma once

#include "game/Services/IService.h"
#include "game/Services/ServicePtr.h"

#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace Services {

// A service interface: derives from IService and names itself as the runtime spells a type's full name.
template <class T>
concept ServiceInterface = std::is_base_of_v<IService, T> && requires {
    { T::FullName } -> std::convertible_to<std::string_view>;
};

// The one registry of the game's services, for the whole process. Registration order is the order of the
// initialisation pass; a second registration of an interface changes what Single answers but keeps the
// first object's place (and only the first is initialised).
class AllServices {
public:
    struct Entry {
        std::type_index type;
        std::string fullName;
        IService* service;
    };

    static AllServices& Container();

    // Registers a service that the registry owns.
    template <ServiceInterface TService, class TImplementation>
    requires std::is_base_of_v<TService, TImplementation>
    void RegisterSingle(std::unique_ptr<TImplementation> implementation) {
        TService* service = implementation.get();
        _owned.push_back(std::move(implementation));
        Register<TService>(service);
    }

    // Registers a service that another service owns (and keeps alive for the whole run).
    template <ServiceInterface TService>
    void RegisterSingle(TService& implementation) {
        Register<TService>(&implementation);
    }

    template <ServiceInterface TService>
    [[nodiscard]] ServicePtr<TService> Single() const {
        return ServicePtr<TService>(Implementation<TService>::ServiceInstance);
    }

    // Registered interfaces in registration order.
    [[nodiscard]] const std::vector<Entry>& Entries() const { return _dictionary; }

    // Destroys every service, newest first, and forgets them (the end of the process).
    void Clear();

private:
    template <class TService>
    struct Implementation {
        static inline TService* ServiceInstance = nullptr;
    };

    template <class TService>
    void Register(TService* service) {
        const std::type_index type(typeid(TService));
        if (!Contains(type)) {
            _dictionary.push_back({type, std::string(TService::FullName), service});
            _forget.emplace_back([] { Implementation<TService>::ServiceInstance = nullptr; });
        }
        Implementation<TService>::ServiceInstance = service;
    }

    [[nodiscard]] bool Contains(std::type_index type) const;

    std::vector<Entry> _dictionary;
    std::vector<std::unique_ptr<IService>> _owned;
    std::vector<std::function<void()>> _forget;
};

} // namespace Services
