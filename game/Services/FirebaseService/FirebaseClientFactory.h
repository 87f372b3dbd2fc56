#pragma once

#include "engine/services/IAnalyticsClient.h"
#include "engine/services/IRemoteConfigClient.h"

#include <functional>
#include <memory>

namespace Services::FirebaseService {

// The hosted services' clients the game talks to; either is null when it could not be built.
struct FirebaseClients {
    std::shared_ptr<Engine::IAnalyticsClient> analytics;
    std::shared_ptr<Engine::IRemoteConfigClient> remoteConfig;
};

// Where the analytics and remote-configuration clients come from: the game's own (CreateDefault), unless
// something else was set in their place.
class FirebaseClientFactory {
public:
    using Factory = std::function<FirebaseClients()>;

    [[nodiscard]] static FirebaseClients Create();
    // Builds the clients from `factory` from now on; null puts the game's own back.
    static void Set(Factory factory);
    [[nodiscard]] static FirebaseClients CreateDefault();
};

} // namespace Services::FirebaseService
