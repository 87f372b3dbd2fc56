#include "game/Services/FirebaseService/FirebaseInitializer.h"

#include "engine/core/Log.h"

#include <string>

namespace Services::FirebaseService {

using Engine::DependencyStatus;

FirebaseInitializer::FirebaseInitializer(Engine::IRemoteConfigClient* client) : _client(client) {}

// The check completes on a worker thread of the client; everything after it happens on the game's thread.
void FirebaseInitializer::Initialize() {
    const auto done =
        _mainThread.Wrap<DependencyStatus>([this](DependencyStatus status) { OnDependencyStatus(status); });
    if (_client == nullptr) {
        done(DependencyStatus::UnavailableMissing);
        return;
    }
    _client->CheckDependencies(done);
}

void FirebaseInitializer::OnDependencyStatus(DependencyStatus status) {
    if (status == DependencyStatus::Available) {
        _onSuccess.Raise();
        return;
    }
    Engine::Debug::LogError("Could not resolve all remote configuration dependencies: " +
                            std::string(Engine::DependencyStatusName(status)));
}

} // namespace Services::FirebaseService
