/*
 * Keeps one component that runs registered callbacks each frame and hosts coroutines for other
 * code. Adding a callback or asking for the runner creates it; removing a callback does not.
 */
#include "game/Tools/UpdateCaller.h"

#include "engine/core/World.h"

#include <algorithm>

namespace Tools {

UpdateCaller& UpdateCaller::InitIfNeed() {
    if (!instance) {
        Engine::GameObject& carrier = Engine::GameObject::Create(ObjectName);
        instance = &carrier.AddComponent<UpdateCaller>();
        Engine::DontDestroyOnLoad(carrier);
    }
    return *instance;
}

void UpdateCaller::AddUpdateCallback(Callback callback) {
    InitIfNeed()._updateCallback.push_back(std::move(callback));
}

void UpdateCaller::RemoveUpdateCallback(const Callback& callback) {
    if (!instance) {
        return;
    }
    std::vector<Callback>& callbacks = instance->_updateCallback;
    const auto last = std::find(callbacks.rbegin(), callbacks.rend(), callback);
    if (last != callbacks.rend()) {
        // The base of a reverse iterator lies one past its element, so the extra step lands on the
        // match itself: removing A from A, B, A erases the third entry.
        callbacks.erase(std::next(last).base());
    }
}

Infrastructure::ICoroutineRunner& UpdateCaller::GetCoroutineRunner() {
    return InitIfNeed();
}

void UpdateCaller::Update() {
    // A callback may add or remove callbacks; this frame calls the ones present when it began.
    const std::vector<Callback> callbacks = _updateCallback;
    // The copy shares ownership, so a callback removed during this loop stays alive and, if not
    // yet reached, still runs this frame.
    for (const Callback& callback : callbacks) {
        if (callback && *callback) {
            (*callback)();
        }
    }
}

} // namespace Tools
