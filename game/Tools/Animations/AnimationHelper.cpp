#include "game/Tools/Animations/AnimationHelper.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tasks/Awaitables.h"
#include "game/Application/ICoroutineRunner.h"

namespace Tools::Animations {

AnimationHelper::AnimationHelper(Engine::Animator& animator,
                                 Infrastructure::ICoroutineRunner* coroutineRunner)
    : _animator(animator), _coroutineRunner(coroutineRunner) {
    animator.SetEnabled(false);
    for (const Engine::AnimationClip* clip : animator.Clips()) {
        _clipLengths[clip->Name()] = clip->Length();
    }
}

float AnimationHelper::ClipLength(std::string_view name) const {
    const auto it = _clipLengths.find(name);
    if (it == _clipLengths.end()) {
        Engine::Debug::LogError("Cant find " + std::string(name) + " clip!");
        return 0.0F;
    }
    return it->second;
}

Engine::Task<> AnimationHelper::PlayOneShot(std::string anim, std::function<void()> callback) {
    _isPlay = false;
    _animator->SetEnabled(true);
    _animator->Play(anim, 0.0F);
    const float started = Engine::Time::UnscaledTime();
    const float length = ClipLength(anim);
    const std::shared_ptr<bool> cancel = _cancel;
    for (float waited = 0.0F; waited < length && !*cancel;) {
        co_await Engine::NextFrame();
        waited += Engine::Time::DeltaTime();
    }
    *cancel = false;
    _hashTime = Engine::Time::UnscaledTime() - started;
    _isPlay = true;
    if (callback) {
        callback();
    }
}

Engine::Task<> AnimationHelper::PlayStatic(std::string anim) {
    _animator->SetEnabled(true);
    _animator->Play(anim, 0.0F);
    co_await Engine::Frames(3);
    _animator->SetEnabled(false);
}

Engine::Task<> AnimationHelper::PlayLoopedAnimation(std::string anim, float delay) {
    co_await StopAnimation({});
    _loopAnim = anim;
    _delay = delay;
    _animator->SetEnabled(true);
    _loopRunning = std::make_shared<bool>(true);
    Engine::Task<> loop = Loop(std::move(anim), delay, _loopRunning);
    _loop = _coroutineRunner ? _coroutineRunner->StartCoroutine(std::move(loop))
                             : std::move(loop).Detach(&_animator->GetGameObject());
}

Engine::Task<> AnimationHelper::Loop(std::string anim, float delay, std::shared_ptr<bool> running) {
    // The helper may be gone when the loop resumes: only the animator and the shared flags are touched.
    const Engine::Ref<Engine::Animator> animator = _animator;
    while (*running && animator && animator->GetGameObject().ActiveInHierarchy() && _isPlay) {
        animator->Play(anim, 0.0F);
        co_await Engine::Delay(delay);
    }
}

void AnimationHelper::StopLoop() {
    if (_loopRunning) {
        *_loopRunning = false;
        _loopRunning.reset();
    }
}

Engine::Task<> AnimationHelper::StopAnimation(std::string name) {
    StopLoop();
    if (!name.empty()) {
        _animator->Play(name, 0.0F);
    }
    co_await Engine::Frames(3);
    if (_animator) {
        _animator->SetEnabled(false);
    }
}

void AnimationHelper::SetActive(bool value) {
    _animator->GetGameObject().SetActive(value);
}

void AnimationHelper::Release() {
    StopLoop();
    *_cancel = true;
    _cancel = std::make_shared<bool>(false);
}

} // namespace Tools::Animations
