/*
 * Passes handles on to the current TaskScheduler; when there is none, Stop does nothing and
 * IsRunning answers false.
 */
#include "engine/tasks/RoutineOwner.h"

#include "engine/tasks/TaskScheduler.h"

namespace Engine {

void RoutineOwner::Stop(CoroutineHandle handle) {
    if (TaskScheduler* scheduler = TaskScheduler::TryCurrent()) {
        scheduler->Stop(handle);
    }
}

bool RoutineOwner::IsRunning(CoroutineHandle handle) {
    const TaskScheduler* scheduler = TaskScheduler::TryCurrent();
    return scheduler && scheduler->IsRunning(handle);
}

} // namespace Engine
