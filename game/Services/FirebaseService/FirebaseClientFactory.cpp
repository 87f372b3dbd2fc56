#include "game/Services/FirebaseService/FirebaseClientFactory.h"

#include <utility>

namespace Services::FirebaseService {

namespace {

FirebaseClientFactory::Factory& Current() {
    static FirebaseClientFactory::Factory factory;
    return factory;
}

} // namespace

FirebaseClients FirebaseClientFactory::Create() {
    const Factory& factory = Current();
    return factory ? factory() : CreateDefault();
}

void FirebaseClientFactory::Set(Factory factory) {
    Current() = std::move(factory);
}

// The engine has no analytics or remote-configuration client yet. Without them the game runs as with
// clients that cannot start: events are only logged, and the remote configuration reports its
// dependencies missing, so the stored branch stays.
FirebaseClients FirebaseClientFactory::CreateDefault() {
    return {};
}

} // namespace Services::FirebaseService
