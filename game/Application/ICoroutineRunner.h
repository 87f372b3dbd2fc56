#pragma once

#include "engine/tasks/Task.h"

namespace Infrastructure {

// Runs frame-stepped routines on a scene object: a routine lives as long as that object.
class ICoroutineRunner {
public:
    virtual ~ICoroutineRunner() = default;
    virtual Engine::CoroutineHandle StartCoroutine(Engine::Task<> routine) = 0;
    virtual void StopCoroutine(Engine::CoroutineHandle handle) = 0;
};

} // namespace Infrastructure
