/*
 * Drives an animator by state name, with coroutines doing the waiting. A one-shot clears isPlay
 * while it runs, which ends a running loop at its next check, and sets it again when done. The
 * tasks share a State object, where the animator reference, the clip lengths and the cancel flag
 * live. A loop also has a handle, so it can be stopped from outside between two plays.
 */
#include "game/Tools/Animations/AnimationHelper.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tasks/TaskScheduler.h"
#include "game/Application/ICoroutineRunner.h"

namespace Tools::Animations {

AnimationHelper::AnimationHelper(Engine::Animator& animator,
                                 Infrastructure::ICoroutineRunner* coroutineRunner)
    : _coroutineRunner(coroutineRunner) {
    _state->animator = animator;
    animator.SetEnabled(false);
    // Lengths are cached by clip name, so PlayOneShot finds a duration only when the state and its
    // clip share a name.
    for (const Engine::AnimationClip* clip : animator.Clips()) {
        _state->clipLengths[clip->Name()] = clip->Length();
    }
}

float AnimationHelper::State::ClipLength(std::string_view name) const {
    const auto it = clipLengths.find(name);
    if (it == clipLengths.end()) {
        Engine::Debug::LogError("Cant find " + std::string(name) + " clip!");
        // Zero length makes PlayOneShot skip its wait and go straight to the callback.
        return 0.0F;
    }
    return it->second;
}

Engine::Task<> AnimationHelper::PlayOneShot(std::string anim, std::function<void()> callback) {
    // The local copy keeps State alive across the waits, so the code after them does not touch
    // this.
    const std::shared_ptr<State> state = _state;
    state->isPlay = false;
    state->animator->SetEnabled(true);
    state->animator->Play(anim, 0.0F);
    const float started = Engine::Time::UnscaledTime();
    const float length = state->ClipLength(anim);
    const std::shared_ptr<bool> cancel = state->cancel;
    // The flag is read once per frame, so a cancel takes effect when the task next resumes. A 0.5
    // s clip at 0.2 s per frame ends after three frames, with waited at 0.6.
    for (float waited = 0.0F; waited < length && !*cancel;) {
        co_await Engine::NextFrame();
        waited += Engine::Time::DeltaTime();
    }
    // Measured on the unscaled clock, unlike waited: a 1 s clip at half time scale records about 2
    // s.
    state->hashTime = Engine::Time::UnscaledTime() - started;
    state->isPlay = true;
    // With its object gone there is nothing the end of the animation could still show.
    if (callback && state->animator) {
        callback();
    }
}

Engine::Task<> AnimationHelper::PlayStatic(std::string anim) {
    const std::shared_ptr<State> state = _state;
    state->animator->SetEnabled(true);
    state->animator->Play(anim, 0.0F);
    // The animator needs some frames to show the pose before it is disabled.
    co_await Engine::Frames(3);
    if (state->animator) {
        state->animator->SetEnabled(false);
    }
}

Engine::Task<> AnimationHelper::PlayLoopedAnimation(std::string anim, float delay) {
    co_await StopAnimation({});
    _loopAnim = anim;
    _delay = delay;
    // Needed because StopAnimation has just disabled the animator.
    _state->animator->SetEnabled(true);
    Engine::Task<> loop = Loop(_state, std::move(anim), delay);
    // The same _coroutineRunner test decides in StopLoop where to stop the handle, so the two must
    // agree.
    _loop = _coroutineRunner ? _coroutineRunner->StartCoroutine(std::move(loop))
                             : std::move(loop).Detach(&_state->animator->GetGameObject());
}

Engine::Task<> AnimationHelper::Loop(std::shared_ptr<State> state, std::string anim, float delay) {
    // The animator reference is tested first, since the object may have gone during the delay.
    while (state->animator && state->animator->GetGameObject().ActiveInHierarchy() && state->isPlay) {
        state->animator->Play(anim, 0.0F);
        co_await Engine::Delay(delay);
    }
}

// The loop runs on a runner or its object; stopping it there means it never resumes.
void AnimationHelper::StopLoop() {
    if (!_loop) {
        return;
    }
    if (_coroutineRunner) {
        _coroutineRunner->StopCoroutine(_loop);
    } else {
        Engine::TaskScheduler::Current().Stop(_loop);
    }
    // Clearing the handle makes a repeated StopLoop return at the guard.
    _loop = {};
}

Engine::Task<> AnimationHelper::StopAnimation(std::string name) {
    StopLoop();
    const std::shared_ptr<State> state = _state;
    if (!name.empty()) {
        state->animator->Play(name, 0.0F);
    }
    co_await Engine::Frames(3);
    if (state->animator) {
        state->animator->SetEnabled(false);
    }
}

void AnimationHelper::SetActive(bool value) {
    _state->animator->GetGameObject().SetActive(value);
}

void AnimationHelper::TriggerAsyncCancel() {
    *_state->cancel = true;
    // The old flag must be set before this swap, otherwise the running one-shots would keep
    // waiting on a flag nobody sets.
    _state->cancel = std::make_shared<bool>(false);
}

void AnimationHelper::Release() {
    StopLoop();
    TriggerAsyncCancel();
}

} // namespace Tools::Animations
