#include "engine/scene/Scenes.h"

#include "engine/core/Log.h"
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
    Activate(std::string(name));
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
    const std::shared_ptr<AsyncOperation> finished = _pending.front();
    _pending.pop_front();
    Activate(finished->_sceneName);
    finished->_progress = 1.0F;
    finished->_isDone = true;
}

void Scenes::Activate(const std::string& name) {
    Scene& fresh = _world.CreateScene(name);
    std::vector<Scene*> old;
    // Every scene but the persistent one and the new one goes.
    if (&_world.ActiveScene() != &fresh) {
        old.push_back(&_world.ActiveScene());
    }
    _world.SetActiveScene(fresh);
    for (Scene* scene : old) {
        if (scene && scene != &_world.PersistentScene()) {
            _world.UnloadScene(*scene);
        }
    }
    {
        World::BuildScope scope(_world);
        _builders.find(name)->second();
    }
    sceneLoaded.Raise(fresh);
}

} // namespace Engine
