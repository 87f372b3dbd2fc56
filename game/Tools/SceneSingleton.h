#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeName.h"
#include "engine/core/World.h"

#include <cstdint>

namespace Tools {

// A component of which the game has one: found in the loaded scenes or created (and kept alive across
// scene loads) on first use. Once destroyed it stays gone for the rest of the run, that is of its world: a
// game launched again in the same process (as the tests do) makes its own.
template <class T>
class SceneSingleton : public Engine::Component {
public:
    static T* Instance() {
        if (!IsLive()) {
            return nullptr;
        }
        if (!s_Instance) {
            s_Instance = Engine::FindObjectOfType<T>();
        }
        if (!s_Instance) {
            Engine::GameObject& carrier = Engine::GameObject::Create(Engine::ShortTypeName(typeid(T)));
            Engine::DontDestroyOnLoad(carrier);
            s_Instance = &carrier.AddComponent<T>();
        }
        return s_Instance.Get();
    }

    static bool IsLive() {
        const Engine::World* world = Engine::World::TryCurrent();
        return world && world->Id() != s_DestroyedIn;
    }

protected:
    // Derived singletons that extend this call it.
    void OnDestroy() override {
        s_Instance = nullptr;
        const Engine::World* world = Engine::World::TryCurrent();
        s_DestroyedIn = world ? world->Id() : 0;
    }

private:
    static inline Engine::Ref<T> s_Instance;
    // The world in which it was destroyed; 0 (no world's) while it never was.
    static inline std::uint64_t s_DestroyedIn = 0;
};

} // namespace Tools
