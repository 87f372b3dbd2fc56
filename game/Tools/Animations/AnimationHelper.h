#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Infrastructure {
class ICoroutineRunner;
}

namespace Tools::Animations {

// Plays a screen's named animations: once with a callback at the end, a still pose, or a loop every few
// seconds that a one-shot ends. The animator runs only while something plays.
class AnimationHelper {
public:
    explicit AnimationHelper(Engine::Animator& animator,
                             Infrastructure::ICoroutineRunner* coroutineRunner = nullptr);

    AnimationHelper& SetDelay(float delay) {
        _delay = delay;
        return *this;
    }
    // Plays the state from its start and calls back when its clip has played (game time), or at once when
    // cancelled. The animator stays enabled afterwards.
    Engine::Task<> PlayOneShot(std::string anim, std::function<void()> callback);
    // Shows the state's first pose and stops.
    Engine::Task<> PlayStatic(std::string anim);
    // Plays the state every delay seconds until the object goes inactive or a one-shot starts.
    Engine::Task<> PlayLoopedAnimation(std::string anim, float delay);
    // Ends the loop; shows the named state's first pose (none when empty) and stops.
    Engine::Task<> StopAnimation(std::string name);
    void SetActive(bool value);
    // Ends the waits of the one-shots playing now; a one-shot started later is not affected.
    void TriggerAsyncCancel();
    // Owners call it when their object is disabled or destroyed.
    void Release();

    [[nodiscard]] bool IsPlaying() const { return !_state->isPlay; }
    [[nodiscard]] float LastOneShotSeconds() const { return _state->hashTime; }

private:
    // What the helper's tasks touch after they wait. It lives as long as the longest of them, so a task left
    // running (forgotten, or on another object's runner) never writes into a helper that its owner dropped.
    struct State {
        Engine::Ref<Engine::Animator> animator;
        std::map<std::string, float, std::less<>> clipLengths;
        // Shared by the one-shots playing now; a cancel sets it and hands later ones a fresh one.
        std::shared_ptr<bool> cancel = std::make_shared<bool>(false);
        float hashTime = 0.0F;
        // True while no one-shot plays: a loop runs only then.
        bool isPlay = true;

        [[nodiscard]] float ClipLength(std::string_view name) const;
    };

    static Engine::Task<> Loop(std::shared_ptr<State> state, std::string anim, float delay);
    void StopLoop();

    std::shared_ptr<State> _state = std::make_shared<State>();
    Infrastructure::ICoroutineRunner* _coroutineRunner;
    Engine::CoroutineHandle _loop;
    std::string _loopAnim;
    float _delay = 0.0F;
};

} // namespace Tools::Animations
