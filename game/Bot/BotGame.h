#pragma once

#include "engine/core/Ref.h"
#include "game/Services/AllServices.h"
#include "game/Services/DataManagementService/IGlobalDatabaseService.h"
#include "game/Services/DataManagementService/IUserDatabaseProvider.h"

// What the bot reads of the game's state, each through the game's own services: null or 0 where the build
// has not registered them.
namespace Bot::BotGame {

template <class TService>
TService* Service() {
    return Services::AllServices::Container().Single<TService>().Get();
}

// Null too before the progress is loaded: the bot looks at it from the first frame.
inline Services::DataManagementService::IUserDatabaseProvider* Progress() {
    auto* database = Service<Services::DataManagementService::IGlobalDatabaseService>();
    if (!database) {
        return nullptr;
    }
    try {
        return &database->UserDatabase();
    } catch (const Engine::NullReferenceError&) {
        return nullptr;
    }
}

inline int BoosterCount(Services::DataManagementService::BoosterType type) {
    auto* progress = Progress();
    return progress ? progress->GetBoosterCount(type) : 0;
}

inline int Coins() {
    auto* progress = Progress();
    return progress ? progress->GetPropertyCount(Services::DataManagementService::PropertyType::Coins) : 0;
}

} // namespace Bot::BotGame
