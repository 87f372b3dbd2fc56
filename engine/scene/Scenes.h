#pragma once

#include "engine/core/Event.h"
#include "engine/core/Scene.h"
#include "engine/scene/AsyncOperation.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class World;

// The named scenes of the game and their loading. A scene is a builder that creates the scene's objects;
// loading one replaces every loaded scene but the persistent one.
class Scenes {
public:
    using Builder = std::function<void()>;

    explicit Scenes(World& world) : _world(world) {}

    static Scenes& Current();
    static void SetCurrent(Scenes* scenes);

    void Register(std::string name, Builder builder);
    [[nodiscard]] bool Has(std::string_view name) const { return _builders.contains(name); }

    // Starts loading on the next frame; null (and an error in the log) for an unknown scene.
    std::shared_ptr<AsyncOperation> LoadAsync(std::string_view name);
    // Loads and activates at once (the first scene of the game); asked for during a frame phase, or while a
    // scene is being activated, at the end of the frame.
    void Load(std::string_view name);
    [[nodiscard]] Scene& Active() const;

    // The scene-load phase of the frame: one pending load advances per frame.
    void Progress();
    // The end of the frame: the loads asked for during the frame, in order.
    void ApplyRequestedLoads();

    Event<Scene&> sceneLoaded;

private:
    void Activate(const std::string& name);

    World& _world;
    std::map<std::string, Builder, std::less<>> _builders;
    std::deque<std::shared_ptr<AsyncOperation>> _pending;
    std::vector<std::string> _requestedLoads;
    bool _activating = false;
};

// The game's spelling of scene management.
class SceneManager {
public:
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name) {
        return Scenes::Current().LoadAsync(name);
    }
    static Scene& GetActiveScene() { return Scenes::Current().Active(); }
};

} // namespace Engine
