/*
 * Chooses the advert client for the game and keeps the choice in one static object. Client prefers
 * an installed client; otherwise it builds the house network from its settings and presenter, and
 * reuses it while the app's main-thread queue stays the same. House makes the same checks but
 * builds nothing, so it returns null until Client has made the network.
 */
#include "game/Ads/Admob/AdNetwork.h"

#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/resources/ResourceStore.h"
#include "engine/resources/Resources.h"
#include "engine/services/ads/HouseAdNetwork.h"
#include "engine/services/ads/IHouseAdPresenter.h"

#include <string>

namespace Ads {

namespace {

using Engine::AdNetwork::HouseAdNetwork;
using Engine::AdNetwork::HouseAdNetworkSettings;
using Engine::AdNetwork::IAdNetworkClient;
using Engine::AdNetwork::IHouseAdPresenter;

struct Clients {
    std::shared_ptr<IAdNetworkClient> installed;
    std::shared_ptr<HouseAdNetwork> house;
    // The app the house network follows: a new app (a relaunch in tests) gets a new network.
    std::weak_ptr<Engine::MainThreadQueue> houseApp;
    std::optional<Engine::AdNetwork::HouseAdsMode> mode;
};

// A function-local static is built on the first call, so the state does not depend on the
// initialization order of other globals.
Clients& State() {
    static Clients clients;
    return clients;
}

HouseAdNetworkSettings LoadSettings() {
    const auto asset = Engine::Resources::Load<Engine::TextAsset>(AdNetwork::SettingsPath);
    if (!asset) {
        Engine::Debug::LogWarning(std::string("There is no ") + std::string(AdNetwork::SettingsPath) +
                                  "; the house ad network uses its defaults");
        return {};
    }
    return HouseAdNetworkSettings::Parse(asset->Text(), AdNetwork::SettingsPath);
}

std::shared_ptr<HouseAdNetwork> MakeHouseNetwork(Engine::App& app) {
    HouseAdNetworkSettings settings = LoadSettings();
    // Applied after the settings are loaded, so that a chosen mode wins over them; without one
    // they stand as loaded.
    if (const auto mode = State().mode) {
        settings.Apply(*mode);
        Engine::Debug::Log(std::string("House ad network: mode ") + std::string(ToString(*mode)));
    }
    // A missing presenter is only logged: the network is still created, with a null presenter.
    auto presenter = Engine::ResourceStore::Current().LoadAsset<IHouseAdPresenter>(AdNetwork::PresenterPath);
    if (!presenter) {
        Engine::Debug::LogWarning("The house ad network has no presenter: its adverts cannot be shown");
    }
    return HouseAdNetwork::Create(std::move(settings), std::move(presenter), app);
}

} // namespace

std::shared_ptr<IAdNetworkClient> AdNetwork::Client() {
    Clients& clients = State();
    if (clients.installed) {
        return clients.installed;
    }
    Engine::App& app = Engine::App::Current();
    // The weak pointer does not keep an old app's queue alive. Once that queue is gone it locks to
    // null, which does not match the running app's queue, and the network is rebuilt.
    if (!clients.house || clients.houseApp.lock() != app.MainThread()) {
        clients.house = MakeHouseNetwork(app);
        clients.houseApp = app.MainThread();
    }
    return clients.house;
}

// The house network is not dropped here, so putting it back with null within the same app returns
// the same object.
void AdNetwork::Install(std::shared_ptr<IAdNetworkClient> client) {
    State().installed = std::move(client);
}

void AdNetwork::SetHouseMode(std::optional<Engine::AdNetwork::HouseAdsMode> mode) {
    State().mode = mode;
}

std::shared_ptr<HouseAdNetwork> AdNetwork::House() {
    const Clients& clients = State();
    const Engine::App* app = Engine::App::TryCurrent();
    if (clients.installed || !app || clients.houseApp.lock() != app->MainThread()) {
        return nullptr;
    }
    return clients.house;
}

} // namespace Ads
