#include "engine/tween/TweenManager.h"

#include "engine/core/Log.h"
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <cassert>

namespace Engine {

namespace {

TweenManager* currentManager = nullptr;

bool RunsOnItsOwn(const Detail::TweenCore& tween) {
    return !tween.IsFinished() && !tween.IsNested();
}

} // namespace

TweenManager::~TweenManager() {
    // Handles may outlive the manager: they must see their tweens ended, and captures must go now.
    for (const auto& tween : _tweens) {
        tween->Finish(false, false);
    }
}

TweenManager& TweenManager::Current() {
    assert(currentManager && "no App is running");
    return *currentManager;
}

TweenManager* TweenManager::TryCurrent() {
    return currentManager;
}

void TweenManager::SetCurrent(TweenManager* manager) {
    currentManager = manager;
}

void TweenManager::Add(std::shared_ptr<Detail::TweenCore> tween) {
    _tweens.push_back(std::move(tween));
}

void TweenManager::Update(double scaledDelta, double unscaledDelta) {
    // Only the tweens there at the start: those added by callbacks wait for the next frame. Each is held by
    // a copy, since an addition may move the list.
    const std::size_t count = _tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::shared_ptr<Detail::TweenCore> tween = _tweens[i];
        if (!RunsOnItsOwn(*tween)) {
            continue;
        }
        try {
            tween->Advance(tween->GetTimeKind() == TimeKind::Scaled ? scaledDelta : unscaledDelta);
        } catch (...) {
            // A failing setter or callback ends its own tween only.
            Debug::LogException(std::current_exception());
            tween->Finish(false, false);
        }
    }
    std::erase_if(_tweens, [](const auto& tween) { return !RunsOnItsOwn(*tween); });
}

int TweenManager::Kill(const Trackable& target, bool complete) {
    int killed = 0;
    const std::size_t count = _tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::shared_ptr<Detail::TweenCore> tween = _tweens[i];
        if (!RunsOnItsOwn(*tween) || !tween->IsAlive()) {
            continue;
        }
        if (tween->Target() == &target) {
            tween->Kill(complete);
            ++killed;
        } else {
            killed += tween->KillNestedOf(target, complete);
        }
    }
    return killed;
}

int TweenManager::KillAll(bool complete) {
    int killed = 0;
    const std::size_t count = _tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::shared_ptr<Detail::TweenCore> tween = _tweens[i];
        if (RunsOnItsOwn(*tween) && tween->IsAlive()) {
            tween->Kill(complete);
            ++killed;
        }
    }
    return killed;
}

std::size_t TweenManager::ActiveCount() const {
    return static_cast<std::size_t>(std::count_if(_tweens.begin(), _tweens.end(), [](const auto& tween) {
        return RunsOnItsOwn(*tween) && tween->IsAlive();
    }));
}

} // namespace Engine
