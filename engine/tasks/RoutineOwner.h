#pragma once

#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"

#include <memory>
#include <utility>

namespace Engine {

// Owns routines that an object without a scene object of its own (a service, a state, a factory) starts and
// does not await. StopAll(), and the owner's destruction, stop every routine started through it: none of
// them resumes again, whatever it waits for, and the scheduler destroys their frames at their suspension
// points in its next phase. Routines started after StopAll() run as usual. Stopping costs the same however
// many routines there are.
//
// Keep one as a member of the object whose state the routines touch, and start them through it instead of
// Forget(), so that a routine never outlives what it writes to:
//
//     void Level::Restart() {
//         _routines.StopAll();              // the previous attempt spawns nothing more
//         _routines.Start(SpawnItems());
//     }
//
// Every game service has one (IService::Routines()). Component routines use StartCoroutine instead, which
// also stops them when the object is deactivated.
class RoutineOwner {
public:
    RoutineOwner() = default;
    RoutineOwner(const RoutineOwner&) = delete;
    RoutineOwner& operator=(const RoutineOwner&) = delete;
    ~RoutineOwner() = default;

    // Runs the task on its own, owned by this; an exception that escapes it is logged and ends it. The handle
    // is empty when the task finished before it had to wait.
    template <class T>
    CoroutineHandle Start(Task<T> routine) {
        return std::move(routine).Detach(_token.get());
    }
    // Stops one routine that Start returned.
    void Stop(CoroutineHandle handle);
    void StopAll() { _token = std::make_unique<Token>(); }
    // Whether a routine that Start returned is still to resume (not finished, not stopped).
    [[nodiscard]] static bool IsRunning(CoroutineHandle handle);

private:
    // The routines are bound to the life of the token: a new token leaves every old routine without owner.
    class Token final : public Trackable {};
    std::unique_ptr<Token> _token = std::make_unique<Token>();
};

} // namespace Engine
