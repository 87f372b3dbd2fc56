/*
 * Builds the services over one shared set of clients, then chains the dependency check to the
 * remote configuration through an event.
 */
#include "game/Services/FirebaseService/FirebaseServicesInitializer.h"

namespace Services::FirebaseService {

// Members initialise in their declared order, which this list follows: the raw client pointers
// need _clients first, and the subscription needs the initializer's event.
FirebaseServicesInitializer::FirebaseServicesInitializer(
    ServicePtr<DataManagementService::IGlobalDatabaseService> globalDatabaseService)
    : _clients(FirebaseClientFactory::Create()), _firebasePrefs(std::make_unique<FirebasePrefs>()),
      _analyticService(std::make_unique<FirebaseAnalyticService>(*_firebasePrefs, globalDatabaseService,
                                                                 _clients.analytics.get())),
      _firebaseRemoteService(
          std::make_unique<FirebaseRemoteService>(_clients.remoteConfig.get(), _clients.analytics.get())),
      _firebaseInitializer(std::make_unique<FirebaseInitializer>(_clients.remoteConfig.get())),
      _onSuccess(_firebaseInitializer->OnSuccess().Subscribe([this] { OnSuccessInitialize(); })) {}

void FirebaseServicesInitializer::Initialization() {
    _firebaseInitializer->Initialize();
}

// Not reached without a remote-configuration client, as the check then reports UnavailableMissing.
void FirebaseServicesInitializer::OnSuccessInitialize() {
    _firebaseRemoteService->Initialize();
}

} // namespace Services::FirebaseService
