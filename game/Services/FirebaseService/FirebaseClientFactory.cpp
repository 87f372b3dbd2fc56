#include "game/Services/FirebaseService/FirebaseClientFactory.h"

#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/services/PlatformServicesConfig.h"

#include <exception>
#include <string>
#include <string_view>
#include <utility>

// Each real client is built in once its engine side is part of the tree; until then the game runs without
// it, as it does when a client fails to start.
#if __has_include("engine/services/AnalyticsClient.h")
#include "engine/services/AnalyticsClient.h"
#define KORVANE_HAS_ANALYTICS_CLIENT 1
#endif
#if __has_include("engine/services/RemoteConfigClient.h")
#include "engine/services/RemoteConfigClient.h"
#define KORVANE_HAS_REMOTE_CONFIG_CLIENT 1
#endif

namespace Services::FirebaseService {

namespace {

FirebaseClientFactory::Factory& Current() {
    static FirebaseClientFactory::Factory factory;
    return factory;
}

// A client that cannot start leaves the game without it: events are then only logged, and the remote
// configuration reports its dependencies missing.
template <class TClient, class TInterface>
[[maybe_unused]] std::shared_ptr<TInterface> Build(std::string_view what,
                                                   const Engine::PlatformServicesConfig& config) {
    try {
        const Engine::App& app = Engine::App::Current();
        return std::make_shared<TClient>(config, app.PersistentDataPath(), app.MainThread());
    } catch (const std::exception& error) {
        Engine::Debug::LogError("The " + std::string(what) + " client could not start: " + error.what());
        return nullptr;
    }
}

} // namespace

FirebaseClients FirebaseClientFactory::Create() {
    const Factory& factory = Current();
    return factory ? factory() : CreateDefault();
}

void FirebaseClientFactory::Set(Factory factory) {
    Current() = std::move(factory);
}

FirebaseClients FirebaseClientFactory::CreateDefault() {
    [[maybe_unused]] const Engine::PlatformServicesConfig config =
        Engine::PlatformServicesConfig::LoadForGame();
    FirebaseClients clients;
#ifdef KORVANE_HAS_ANALYTICS_CLIENT
    clients.analytics = Build<Engine::AnalyticsClient, Engine::IAnalyticsClient>("analytics", config);
#endif
#ifdef KORVANE_HAS_REMOTE_CONFIG_CLIENT
    clients.remoteConfig =
        Build<Engine::RemoteConfigClient, Engine::IRemoteConfigClient>("remote configuration", config);
#endif
    return clients;
}

} // namespace Services::FirebaseService
