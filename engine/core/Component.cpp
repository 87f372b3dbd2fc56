#include "engine/core/Component.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tasks/TaskScheduler.h"

namespace Engine {

std::size_t NextComponentIndexId() {
    static std::size_t next = 0;
    return next++;
}

Component::~Component() {
    // However the component goes (with its object, alone, or with the world), no list keeps it.
    if (_gameObject) {
        _gameObject->GetWorld().ForgetComponent(*this);
    }
}

Transform& Component::GetTransform() const {
    return _gameObject->GetTransform();
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) {
        return;
    }
    _enabled = enabled;
    _gameObject->GetWorld().OnComponentEnabledChanged(*this);
}

bool Component::IsActiveAndEnabled() const {
    return _enabledNow;
}

CoroutineHandle Component::StartCoroutine(Task<> routine) {
    if (!_gameObject->ActiveInHierarchy()) {
        // The routine's frame is dropped with the task: an inactive object runs nothing.
        Debug::LogError("Coroutine couldn't be started because the game object '" + _gameObject->Name() +
                        "' is inactive!");
        return {};
    }
    return std::move(routine).Detach(this);
}

void Component::StopCoroutine(CoroutineHandle handle) {
    TaskScheduler::Current().Stop(handle);
}

void Component::StopAllCoroutines() {
    if (TaskScheduler* scheduler = TaskScheduler::TryCurrent()) {
        scheduler->StopOwnedBy(*this);
    }
}

} // namespace Engine
