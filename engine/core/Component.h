#pragma once

#include "engine/core/ComponentList.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace Engine {

class Component;
class GameObject;
class Transform;
class World;

// The process-wide number of an indexed kind (see ComponentTraits).
std::size_t NextComponentIndexId();
template <class K>
std::size_t ComponentIndexId() {
    static const std::size_t id = NextComponentIndexId();
    return id;
}

// What the world learns of a component type when a component of it is added, so that a frame never has to
// ask each component what it is:
// - whether it overrides Update or LateUpdate: only those components are visited by those phases. An
//   override is protected (or private) in its own class and so out of reach here, while the base's empty
//   hook is reachable through this template's friendship with Component: naming the hook through T compiles
//   with the base's type exactly when nothing from Component down to T overrides it. Anything else (an
//   override, a public one, an ambiguity) counts as implementing the hook, which at worst costs a visit.
// - the kind it is indexed as, if it declares `using IndexedAs = K;` (itself or an interface it implements,
//   such as IDrawable2D): the world keeps the active, enabled components of each such kind in hierarchy
//   order (World::ForEachIndexed), which is how the renderer finds what to draw.
template <class T>
struct ComponentTraits {
    static constexpr bool updates = !requires {
        { &T::Update } -> std::same_as<void (Component::*)()>;
    };
    static constexpr bool lateUpdates = !requires {
        { &T::LateUpdate } -> std::same_as<void (Component::*)()>;
    };
    static constexpr bool indexed = requires { typename T::IndexedAs; };
};

// A part of a scene object, owned by it. The life cycle hooks are called by the world:
// Awake when added to an active object (or when its object first becomes active), OnEnable and OnDisable
// as the component becomes active and enabled or stops being so, Start before its first Update,
// Update and LateUpdate every frame while active and enabled, OnDestroy when it is destroyed.
class Component : public Trackable {
public:
    Component() = default;
    ~Component() override;

    [[nodiscard]] GameObject& GetGameObject() const { return *_gameObject; }
    [[nodiscard]] Transform& GetTransform() const;

    [[nodiscard]] bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    [[nodiscard]] bool IsActiveAndEnabled() const;

    template <class T>
    [[nodiscard]] T* GetComponent() const;

    // Runs a task bound to this component: when the object is destroyed or deactivated the task's frame is
    // destroyed at its suspension point and never resumes.
    CoroutineHandle StartCoroutine(Task<> routine);
    void StopCoroutine(CoroutineHandle handle);
    void StopAllCoroutines();

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class World;
    friend class GameObject;
    friend class ComponentList;
    template <class>
    friend struct ComponentTraits;

    static constexpr std::size_t NotIndexed = std::numeric_limits<std::size_t>::max();

    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _enabledNow = false;
    bool _started = false;
    bool _destroyPending = false;
    bool _updates = false;     // overrides Update
    bool _lateUpdates = false; // overrides LateUpdate
    std::uint64_t _serial = 0; // the order components were added in, across the world
    std::size_t _indexId = NotIndexed;
    void* _indexedItem = nullptr; // this component as its indexed kind
    // The place in each of the world's lists (ComponentList keeps it), or the largest value: not listed.
    using ListSlots = std::array<std::uint32_t, static_cast<std::size_t>(ComponentListKind::Count)>;
    static constexpr ListSlots Unlisted() {
        ListSlots slots{};
        slots.fill(std::numeric_limits<std::uint32_t>::max());
        return slots;
    }
    mutable ListSlots _listSlots = Unlisted();
};

} // namespace Engine

#include "engine/core/GameObject.h"

template <class T>
T* Engine::Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}
