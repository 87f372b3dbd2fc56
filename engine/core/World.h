#pragma once

#include "engine/core/ComponentList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace Engine {

// Owns every scene object and runs their life cycle. Objects belong to the scene of their root; the
// persistent scene ("DontDestroyOnLoad") survives scene changes. Destruction waits for the end of the frame.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static World* TryCurrent();
    static void SetCurrent(World* world);
    // Tells this world from every other of the process, even one made where an earlier one stood.
    [[nodiscard]] std::uint64_t Id() const { return _id; }

    // A new active object at the top of the active scene.
    GameObject& CreateGameObject(std::string name);

    // The scene new objects go to. Once the active scene has been unloaded and before another is loaded
    // there is none: asking for it (or creating an object) then raises NullReferenceError.
    [[nodiscard]] Scene& ActiveScene() const;
    [[nodiscard]] Scene* TryActiveScene() const { return _activeScene; }
    [[nodiscard]] Scene& PersistentScene() const { return *_persistentScene; }
    Scene& CreateScene(std::string name);
    void SetActiveScene(Scene& scene) { _activeScene = &scene; }
    // Destroys the scene's objects and forgets the scene: at once between frame phases, at the end of the
    // frame when asked during one (never under a running walk of objects).
    void UnloadScene(Scene& scene);

    void Destroy(GameObject& object);
    void Destroy(Component& component);
    void DontDestroyOnLoad(GameObject& object);

    template <class T>
    [[nodiscard]] T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    [[nodiscard]] std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    // The first active object with that name.
    [[nodiscard]] GameObject* Find(std::string_view name) const;
    [[nodiscard]] std::size_t ObjectCount() const { return _objects.size(); }
    // Every object, in creation order (roots and children alike; walk transforms for the hierarchy).
    [[nodiscard]] std::span<const std::unique_ptr<GameObject>> Objects() const { return _objects; }

    // Calls visit(Component&, K&) for each active, enabled component indexed as K (see ComponentTraits), in
    // hierarchy order: depth-first from the roots in creation order, children in sibling order, an object's
    // components in the order they were added. One destroyed or disabled during the visit is not visited;
    // one added is visited from the next call on.
    template <class K, class Visit>
    void ForEachIndexed(Visit&& visit) const;

    // While a scope is open, objects created in it get Awake and OnEnable only when the outermost scope
    // closes, so that a template can fill in its components' fields first.
    class BuildScope {
    public:
        explicit BuildScope(World& world);
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        World& _world;
    };

    // Opened by the frame loop around the phases that walk objects or run game code: while one is open,
    // scene changes wait for the end of the frame.
    class PhaseScope {
    public:
        explicit PhaseScope(World& world) : _world(world) { ++_world._phaseDepth; }
        ~PhaseScope() { --_world._phaseDepth; }
        PhaseScope(const PhaseScope&) = delete;
        PhaseScope& operator=(const PhaseScope&) = delete;

    private:
        World& _world;
    };
    // Whether a scene change asked for now must wait for the end of the frame.
    [[nodiscard]] bool DefersSceneChanges() const { return _phaseDepth > 0 || _destroying; }

    // Frame phases, in the order the frame loop calls them.
    void RunStart();
    void RunUpdate();
    void RunLateUpdate();
    void FlushDestroyed();

    void BroadcastApplicationFocus(bool hasFocus);
    void BroadcastApplicationQuit();
    // Destroys everything now, persistent objects included (shutdown).
    void DestroyAll();

    // Called by objects and components when their state changes.
    void OnComponentAttached(Component& component);
    void OnComponentEnabledChanged(Component& component);
    void OnActiveChanged(GameObject& object);
    void OnParentChanged(GameObject& object);
    void OnSiblingOrderChanged() { ++_hierarchyVersion; }
    // The component is being freed: it leaves every list.
    void ForgetComponent(Component& component) { Unlist(component); }

private:
    struct Index {
        ComponentList list{ComponentListKind::Indexed};
        std::uint64_t orderedFor = 0; // the hierarchy version the list's order was worked out for
    };

    void SetEnabledNow(Component& component, bool enabled);
    void List(Component& component);
    void Unlist(Component& component);
    Index& IndexFor(std::size_t id) const;
    ComponentList& SettledIndex(std::size_t id) const;
    void RankHierarchy() const;
    template <class F>
    static void Walk(ComponentList& list, F&& call);
    void RefreshSubtree(GameObject& object);
    void RefreshComponents(GameObject& object);
    void RefreshComponent(Component& component);
    void UnloadSceneNow(Scene& scene);
    void DestroyNow(std::span<const Ref<GameObject>> roots);
    void RunDestroyHooks(std::span<GameObject* const> objects,
                         const std::unordered_set<const GameObject*>& roots,
                         std::unordered_set<const GameObject*>& hooked);
    void Release(const std::unordered_set<const GameObject*>& hooked);
    void DestroyComponentNow(Component& component);
    void FinishBuild();
    static void SetSceneOfSubtree(GameObject& object, Scene& scene);
    template <class F>
    void ForEachLiveComponent(F&& call);

    // Before the objects, so that the lists outlive every member they still hold. Only components that are
    // active and enabled, and that implement the phase, are listed: a frame costs nothing for the rest.
    ComponentList _starting{ComponentListKind::Starting};
    ComponentList _updating{ComponentListKind::Updating};
    ComponentList _lateUpdating{ComponentListKind::LateUpdating};
    mutable std::vector<std::unique_ptr<Index>> _indexes;
    std::uint64_t _lastSerial = 0;
    // Counts changes of the hierarchy's order (objects made, moved, reordered); destroying keeps the order.
    std::uint64_t _hierarchyVersion = 1;
    mutable std::uint64_t _rankedVersion = 0;

    std::vector<std::unique_ptr<GameObject>> _objects;
    std::vector<std::unique_ptr<Scene>> _scenes;
    Scene* _persistentScene = nullptr;
    Scene* _activeScene = nullptr;
    std::vector<Ref<GameObject>> _pendingObjects;
    std::vector<Ref<Component>> _pendingComponents;
    int _buildDepth = 0;
    std::vector<Ref<GameObject>> _built;
    std::vector<int> _pendingUnloads; // scene handles
    int _phaseDepth = 0;
    bool _destroying = false;
    std::uint64_t _id;
    int _lastSceneHandle = 0;
};

template <class K, class Visit>
void World::ForEachIndexed(Visit&& visit) const {
    ComponentList& list = SettledIndex(ComponentIndexId<K>());
    const ComponentList::Walk walk(list);
    const std::size_t count = list.Size();
    for (std::size_t i = 0; i < count; ++i) {
        const ComponentList::Entry entry = list.At(i);
        if (entry.component && entry.component->_enabledNow) {
            visit(*entry.component, *static_cast<K*>(entry.item));
        }
    }
}

template <class T>
T* World::FindObjectOfType(bool includeInactive) const {
    for (const auto& object : _objects) {
        if (!includeInactive && !object->ActiveInHierarchy()) {
            continue;
        }
        if (T* found = object->GetComponent<T>()) {
            return found;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> found;
    for (const auto& object : _objects) {
        if (includeInactive || object->ActiveInHierarchy()) {
            for (T* component : object->GetComponents<T>()) {
                found.push_back(component);
            }
        }
    }
    return found;
}

// The game's spelling of the world's operations.
inline void Destroy(GameObject& object) {
    object.GetWorld().Destroy(object);
}
inline void Destroy(Component& component) {
    component.GetGameObject().GetWorld().Destroy(component);
}
inline void DontDestroyOnLoad(GameObject& object) {
    object.GetWorld().DontDestroyOnLoad(object);
}
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    return World::Current().FindObjectOfType<T>(includeInactive);
}

} // namespace Engine
