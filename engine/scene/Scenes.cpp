/*
 * Keeps the scene builders by name and replaces the active scene through Activate, in which both
 * ways of loading end. LoadAsync queues an operation that Progress finishes, at most one per call.
 * Load activates at once or, during a frame phase or another activation, leaves the name for
 * ApplyRequestedLoads. Both test Has first, because Activate looks the builder up without a check.
 */
#include "engine/scene/Scenes.h"

#include "engine/core/Log.h"
#include "engine/core/ScopeGuard.h"
#include "engine/core/StartupTrace.h"
#include "engine/core/World.h"

#include <cassert>

namespace Engine {

namespace {
Scenes* currentScenes = nullptr;
constexpr float LoadedWaitingProgress = 0.9F;
} // namespace

Scenes& Scenes::Current() {
    assert(currentScenes && "no App is running");
    return *currentScenes;
}

void Scenes::SetCurrent(Scenes* scenes) {
    currentScenes = scenes;
}

void Scenes::Register(std::string name, Builder builder) {
    _builders[std::move(name)] = std::move(builder);
}

std::shared_ptr<AsyncOperation> Scenes::LoadAsync(std::string_view name) {
    if (!Has(name)) {
        Debug::LogError("Scene '" + std::string(name) +
                        "' couldn't be loaded because it is not among the game's scenes");
        return nullptr;
    }
    auto operation = std::make_shared<AsyncOperation>(std::string(name));
    _pending.push_back(operation);
    return operation;
}

void Scenes::Load(std::string_view name) {
    if (!Has(name)) {
        Debug::LogError("Scene '" + std::string(name) +
                        "' couldn't be loaded because it is not among the game's scenes");
        return;
    }
    if (_activating || _world.DefersSceneChanges()) {
        _requestedLoads.emplace_back(name);
        return;
    }
    Activate(std::string(name));
}

void Scenes::ApplyRequestedLoads() {
    while (!_requestedLoads.empty()) {
        // Taken out of the member first, since a builder that calls Load during Activate appends
        // to _requestedLoads; the outer loop then picks up those names.
        std::vector<std::string> loads = std::move(_requestedLoads);
        _requestedLoads.clear();
        for (const std::string& name : loads) {
            Activate(name);
        }
    }
}

Scene& Scenes::Active() const {
    return _world.ActiveScene();
}

void Scenes::Progress() {
    if (_pending.empty()) {
        return;
    }
    AsyncOperation& operation = *_pending.front();
    if (!operation._loaded) {
        operation._loaded = true;
        operation._progress = LoadedWaitingProgress;
    }
    if (!operation._allowSceneActivation) {
        return;
    }
    // Holds the operation beyond the pop, as the queue may be its last owner. It is marked done
    // after Activate, so waiting code finds the scene built.
    const std::shared_ptr<AsyncOperation> finished = _pending.front();
    _pending.pop_front();
    Activate(finished->_sceneName);
    finished->_progress = 1.0F;
    finished->_isDone = true;
}

void Scenes::Activate(const std::string& name) {
    _activating = true;
    const ScopeGuard done([this] { _activating = false; });
    Scene& fresh = _world.CreateScene(name);
    // Every scene but the persistent one and the new one goes.
    Scene* old = _world.TryActiveScene();
    _world.SetActiveScene(fresh);
    if (old && old != &_world.PersistentScene()) {
        _world.UnloadScene(*old);
    }
    {
        World::BuildScope scope(_world);
        _builders.find(name)->second();
    }
    // Raised while _activating is still set, so a handler that calls Load queues its scene instead
    // of nesting activations.
    sceneLoaded.Raise(fresh);
    if (StartupTrace::Enabled()) {
        StartupTrace::Mark("scene " + name + " built");
    }
}

} // namespace Engine
