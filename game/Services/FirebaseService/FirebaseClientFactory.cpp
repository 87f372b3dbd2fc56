#include "game/Services/FirebaseService/FirebaseClientFactory.h"

#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/services/AnalyticsClient.h"
#include "engine/services/PlatformServicesConfig.h"
#include "engine/services/RemoteConfigClient.h"

#include <exception>
#include <string>
#include <string_view>
#include <utility>

namespace Services::FirebaseService {

namespace {

FirebaseClientFactory::Factory& Current() {
    static FirebaseClientFactory::Factory factory;
    return factory;
}

// A client that cannot start leaves the game without it rather than keep the game from starting.
template <class TClient, class TInterface>
std::shared_ptr<TInterface> Build(std::string_view what, const Engine::PlatformServicesConfig& config) {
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

// Both are configured by the platform services file and keep what they must in the data folder. The
// shipped file configures neither: events stay in the local log and the remote configuration reports
// itself unavailable, so the stored branch stays.
FirebaseClients FirebaseClientFactory::CreateDefault() {
    const Engine::PlatformServicesConfig config = Engine::PlatformServicesConfig::LoadForGame();
    FirebaseClients clients;
    clients.analytics = Build<Engine::AnalyticsClient, Engine::IAnalyticsClient>("analytics", config);
    clients.remoteConfig =
        Build<Engine::RemoteConfigClient, Engine::IRemoteConfigClient>("remote configuration", config);
    return clients;
}

} // namespace Services::FirebaseService
