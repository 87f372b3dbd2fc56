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

FirebaseClients FirebaseClientFactory::CreateDefault() {
    return {};
}

} // namespace Services::FirebaseService
