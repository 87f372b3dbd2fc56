#pragma once

#include "engine/core/Event.h"

namespace Services::FirebaseService {

// Checks that the hosted services can run; OnSuccess is raised, on the game's thread, when they can.
class IFirebaseInitializer {
public:
    virtual ~IFirebaseInitializer() = default;
    virtual void Initialize() = 0;
    [[nodiscard]] virtual Engine::Event<>& OnSuccess() = 0;
};

} // namespace Services::FirebaseService
