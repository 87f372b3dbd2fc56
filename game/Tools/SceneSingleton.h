#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeName.h"
#include "engine/core/World.h"

namespace Tools {

// A component of which the game has one: found in the loaded scenes or created (and kept alive across
// scene loads) on first use. Once destroyed it stays gone for the rest of the run.
template <class T>
class SceneSingleton : public Engine::Component {
public:
    static T* Instance() {
        if (s_IsDestroyed) {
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

    static bool IsLive() { return !s_IsDestroyed; }

protected:
    // Derived singletons that extend this call it.
    void OnDestroy() override {
        s_Instance = nullptr;
        s_IsDestroyed = true;
    }

private:
    static inline Engine::Ref<T> s_Instance;
    static inline bool s_IsDestroyed = false;
};

} // namespace Tools
