#pragma once

#include "engine/tasks/RoutineOwner.h"

namespace Services {

// Every service of the game. Initialization() runs once, after every service has been constructed, in the
// order of registration; a constructor may use only services registered before it.
//
// A service owns the routines it starts and does not await: start them through Routines() (never Forget()),
// so that they stop with the service, and so that whoever ends what they work on can stop them
// (Routines().StopAll(): a level restart stops the previous attempt's spawning).
class IService {
public:
    IService() = default;
    IService(const IService&) = delete;
    IService& operator=(const IService&) = delete;
    virtual ~IService() = default;
    virtual void Initialization() = 0;

    [[nodiscard]] Engine::RoutineOwner& Routines() { return _routines; }

private:
    Engine::RoutineOwner _routines;
};

} // namespace Services
