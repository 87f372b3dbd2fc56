#pragma once

#include "engine/tasks/Awaitables.h"

#include <memory>
#include <string>

namespace Engine {

// A scene load in progress. With activation withheld the scene loads up to 0.9 and waits; it is done only
// once it has become the active scene.
class AsyncOperation : public std::enable_shared_from_this<AsyncOperation> {
public:
    explicit AsyncOperation(std::string sceneName) : _sceneName(std::move(sceneName)) {}

    [[nodiscard]] const std::string& SceneName() const { return _sceneName; }
    [[nodiscard]] bool IsDone() const { return _isDone; }
    [[nodiscard]] float Progress() const { return _progress; }
    [[nodiscard]] bool AllowSceneActivation() const { return _allowSceneActivation; }
    void SetAllowSceneActivation(bool allow) { _allowSceneActivation = allow; }

    // Awaiting an operation resumes in the update phase of the frame in which it is done.
    WaitAwaiter operator co_await() {
        const auto done = [self = shared_from_this()] { return self->IsDone(); };
        return WaitUntil(done);
    }

private:
    friend class Scenes;

    std::string _sceneName;
    bool _isDone = false;
    bool _loaded = false;
    float _progress = 0.0F;
    bool _allowSceneActivation = true;
};

} // namespace Engine
