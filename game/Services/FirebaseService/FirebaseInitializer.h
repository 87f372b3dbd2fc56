#pragma once

#include "engine/services/IRemoteConfigClient.h"
#include "game/Services/FirebaseService/Helpers/MainThreadContinuation.h"
#include "game/Services/FirebaseService/IFirebaseInitializer.h"

namespace Services::FirebaseService {

// Runs the client's dependency check. Any status but "available" is logged once, as an error naming it,
// and ends remote configuration for the run; so does a game built without a remote-configuration client.
class FirebaseInitializer final : public IFirebaseInitializer {
public:
    // The client outlives this object; null when the game has none.
    explicit FirebaseInitializer(Engine::IRemoteConfigClient* client);

    void Initialize() override;
    [[nodiscard]] Engine::Event<>& OnSuccess() override { return _onSuccess; }

private:
    void OnDependencyStatus(Engine::DependencyStatus status);

    Engine::IRemoteConfigClient* _client;
    Engine::Event<> _onSuccess;
    Helpers::MainThreadContinuation _mainThread;
};

} // namespace Services::FirebaseService
