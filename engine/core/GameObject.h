#pragma once

#include "engine/core/Ref.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace Engine {

class Component;
class Transform;
class Scene;
class World;

// A scene object: a name, an active flag, a tag and a layer, a transform and components.
// Created through the world (GameObject::Create) and owned by it; destroyed at the end of the frame.
class GameObject final : public Trackable {
public:
    // Only the world makes objects.
    class Key {
        friend class World;
        Key() = default;
    };
    GameObject(Key, World& world, std::string name, Scene& scene);
    ~GameObject() override;

    // A new, active object in the active scene of the running App.
    static GameObject& Create(std::string name);

    [[nodiscard]] const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    [[nodiscard]] bool ActiveSelf() const { return _activeSelf; }
    [[nodiscard]] bool ActiveInHierarchy() const;
    void SetActive(bool active);

    [[nodiscard]] const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    [[nodiscard]] bool CompareTag(std::string_view tag) const { return _tag == tag; }

    [[nodiscard]] int Layer() const { return _layer; }
    void SetLayer(int layer);

    [[nodiscard]] Transform& GetTransform() const { return *_transform; }
    [[nodiscard]] Scene& GetScene() const { return *_scene; }
    [[nodiscard]] World& GetWorld() const { return _world; }
    [[nodiscard]] bool IsDestroyPending() const { return _destroyPending; }

    // Adds a component; a Transform-derived component replaces the transform and keeps the hierarchy.
    template <class T, class... Args>
    T& AddComponent(Args&&... args);

    template <class T>
    [[nodiscard]] T* GetComponent() const;
    template <class T>
    [[nodiscard]] std::vector<T*> GetComponents() const;
    // Calls visit(T&) for each component of type T, in order, without gathering them (the UI asks every
    // frame for the groups above each element). visit must not add or remove components.
    template <class T, class Visit>
    void ForEachComponent(Visit&& visit) const;
    template <class T>
    [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    [[nodiscard]] T* GetComponentInParent() const;

    [[nodiscard]] std::span<const std::unique_ptr<Component>> Components() const { return _components; }

private:
    friend class World;
    friend class Transform;

    Component& Attach(std::unique_ptr<Component> component);
    // Tells the component what its type does, for the world's lists.
    template <class T>
    static void Describe(T& typed);
    // Lookups by type are remembered until the object's components change: the UI asks every frame for
    // the canvas, groups and masks above each element, and most of those answers are "none".
    void ForgetLookups() const { _lookups.clear(); }
    [[nodiscard]] std::size_t ChildObjectCount() const;
    [[nodiscard]] GameObject& ChildObject(std::size_t index) const;
    [[nodiscard]] const GameObject* ParentObject() const;
    Transform& ReplaceTransform(std::unique_ptr<Transform> transform);

    World& _world;
    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _destroyPending = false;
    bool _building = false;
    std::uint64_t _serial = 0;                // creation order
    mutable std::uint64_t _hierarchyRank = 0; // place in a depth-first walk of the hierarchy (see World)
    Scene* _scene;
    Transform* _transform = nullptr;
    std::vector<std::unique_ptr<Component>> _components;
    struct Lookup {
        const std::type_info* type;
        void* found; // the first T for that type, or null
        bool more;   // whether more than one component is a T
    };
    template <class T>
    Lookup LookUp() const;
    mutable std::vector<Lookup> _lookups;
};

} // namespace Engine

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace Engine {

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "a component derives from Component");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& added = *component;
    Describe(added);
    if constexpr (std::is_base_of_v<Transform, T>) {
        ReplaceTransform(std::move(component));
    } else {
        Attach(std::move(component));
    }
    return added;
}

template <class T>
void GameObject::Describe(T& typed) {
    Component& component = typed;
    component._updates = ComponentTraits<T>::updates;
    component._lateUpdates = ComponentTraits<T>::lateUpdates;
    if constexpr (ComponentTraits<T>::indexed) {
        using Kind = typename T::IndexedAs;
        component._indexId = ComponentIndexId<Kind>();
        component._indexedItem = static_cast<void*>(static_cast<Kind*>(&typed));
    }
}

template <class T>
GameObject::Lookup GameObject::LookUp() const {
    // Type infos are compared by address: a miss only costs a second entry, never a wrong answer.
    const std::type_info* type = &typeid(T);
    for (const Lookup& lookup : _lookups) {
        if (lookup.type == type) {
            return lookup;
        }
    }
    Lookup lookup{type, nullptr, false};
    for (const auto& component : _components) {
        if (auto* match = dynamic_cast<T*>(component.get())) {
            if (lookup.found) {
                lookup.more = true;
                break;
            }
            lookup.found = const_cast<std::remove_const_t<T>*>(match);
        }
    }
    _lookups.push_back(lookup);
    return lookup;
}

template <class T>
T* GameObject::GetComponent() const {
    return static_cast<T*>(LookUp<T>().found);
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> found;
    ForEachComponent<T>([&found](T& component) { found.push_back(&component); });
    return found;
}

template <class T, class Visit>
void GameObject::ForEachComponent(Visit&& visit) const {
    const Lookup lookup = LookUp<T>();
    if (!lookup.more) {
        if (lookup.found) {
            visit(*static_cast<T*>(lookup.found));
        }
        return;
    }
    for (const auto& component : _components) {
        if (auto* match = dynamic_cast<T*>(component.get())) {
            visit(*match);
        }
    }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) {
        return nullptr;
    }
    if (T* own = GetComponent<T>()) {
        return own;
    }
    for (std::size_t i = 0; i < ChildObjectCount(); ++i) {
        if (T* found = ChildObject(i).template GetComponentInChildren<T>(includeInactive)) {
            return found;
        }
    }
    return nullptr;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* object = this; object; object = object->ParentObject()) {
        if (T* found = object->template GetComponent<T>()) {
            return found;
        }
    }
    return nullptr;
}

} // namespace Engine
