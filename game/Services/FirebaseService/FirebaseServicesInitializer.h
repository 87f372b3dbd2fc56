#pragma once

#include "engine/core/Event.h"
#include "game/Services/DataManagementService/IGlobalDatabaseService.h"
#include "game/Services/FirebaseService/FirebaseAnalyticService.h"
#include "game/Services/FirebaseService/FirebaseClientFactory.h"
#include "game/Services/FirebaseService/FirebaseInitializer.h"
#include "game/Services/FirebaseService/FirebasePrefs.h"
#include "game/Services/FirebaseService/FirebaseRemoteService.h"
#include "game/Services/FirebaseService/IFirebaseServicesInitializer.h"
#include "game/Services/ServicePtr.h"

#include <memory>

namespace Services::FirebaseService {

// Built during registration: the install date, the analytics service and the remote configuration over the
// clients of FirebaseClientFactory. Its initialisation starts the dependency check; when that succeeds, the
// remote configuration fetches the complexity branch while the game runs.
class FirebaseServicesInitializer final : public IFirebaseServicesInitializer {
public:
    explicit FirebaseServicesInitializer(
        ServicePtr<DataManagementService::IGlobalDatabaseService> globalDatabaseService);

    void Initialization() override;
    [[nodiscard]] FirebaseAnalyticService& AnalyticService() override { return *_analyticService; }

private:
    void OnSuccessInitialize();

    // First, so that everything built over the clients goes before them.
    FirebaseClients _clients;
    std::unique_ptr<FirebasePrefs> _firebasePrefs;
    std::unique_ptr<FirebaseAnalyticService> _analyticService;
    std::unique_ptr<FirebaseRemoteService> _firebaseRemoteService;
    std::unique_ptr<FirebaseInitializer> _firebaseInitializer;
    Engine::Subscription _onSuccess;
};

} // namespace Services::FirebaseService
