/*
 * Holds the objects and scenes of a world and drives the life cycle of their components. Changes
 * to activity, parent or enabled state lead to RefreshComponent, which compares what a component
 * should be with _enabledNow, runs the hooks and lists it for the frame phases. Destroy queues its
 * target; FlushDestroyed empties the queues, and DestroyNow runs the hooks before Release frees
 * the objects. Hooks may create, move or destroy objects, so the loops that run them tend to hold
 * Refs and look each one up again. _hierarchyVersion tells when the ranks used for ordering are
 * stale.
 */
#include "engine/core/World.h"

#include "engine/core/Log.h"
#include "engine/core/ScopeGuard.h"
#include "engine/tasks/TaskScheduler.h"

#include <algorithm>
#include <cassert>
#include <unordered_set>
#include <utility>

namespace Engine {

namespace {

// A plain pointer that owns nothing: SetCurrent sets it, and the destructor clears it if it still
// names the dying world.
World* currentWorld = nullptr;

// A failing life-cycle hook is logged and the frame goes on, as the engine promises the game.
template <class F>
void SafeCall(F&& call) {
    LogFailures(std::forward<F>(call));
}

using ObjectSet = std::unordered_set<const GameObject*>;

// The objects of the subtree that are in neither set, parents before children.
void CollectNew(GameObject& object, const ObjectSet& hooked, ObjectSet& collected,
                std::vector<GameObject*>& out) {
    // The walk goes on below an object that is already hooked, because a hook may have put new
    // children under it since the last round.
    if (!hooked.contains(&object) && collected.insert(&object).second) {
        out.push_back(&object);
    }
    const Transform& t = object.GetTransform();
    for (std::size_t i = 0; i < t.ChildCount(); ++i) {
        CollectNew(t.GetChild(i).GetGameObject(), hooked, collected, out);
    }
}

// A root counts as being under itself. The answer follows the parent links as they are now, so
// asking again after a hook shows whether the object was moved away.
bool IsUnder(const GameObject& object, const ObjectSet& roots) {
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent()) {
        if (roots.contains(&t->GetGameObject())) {
            return true;
        }
    }
    return false;
}

// Ids start at 1 and are not reused while the process runs.
std::uint64_t NextWorldId() {
    static std::uint64_t last = 0;
    return ++last;
}

} // namespace

World::World() : _id(NextWorldId()) {
    // Two scenes exist from the start: the persistent one, which DontDestroyOnLoad moves objects
    // to, and an active one for new objects. The scenes are held by unique_ptr, so these raw
    // pointers stay valid when the vector grows.
    _scenes.push_back(std::make_unique<Scene>("DontDestroyOnLoad", ++_lastSceneHandle));
    _persistentScene = _scenes.back().get();
    _scenes.push_back(std::make_unique<Scene>("Untitled", ++_lastSceneHandle));
    _activeScene = _scenes.back().get();
}

World::~World() {
    // Comes first, while this world can still be the current one, so that OnDisable and OnDestroy
    // hooks can reach it through Current().
    DestroyAll();
    if (currentWorld == this) {
        currentWorld = nullptr;
    }
}

World& World::Current() {
    assert(currentWorld && "no App is running");
    return *currentWorld;
}

World* World::TryCurrent() {
    return currentWorld;
}

void World::SetCurrent(World* world) {
    currentWorld = world;
}

Scene& World::ActiveScene() const {
    if (!_activeScene) {
        throw NullReferenceError(
            "No scene is active: the active scene was unloaded and no other has been loaded");
    }
    return *_activeScene;
}

// Throws through ActiveScene() when no scene is active, before anything is added. The returned
// reference survives later creations, since the vector holds pointers and not the objects
// themselves.
GameObject& World::CreateGameObject(std::string name) {
    _objects.push_back(
        std::make_unique<GameObject>(GameObject::Key{}, *this, std::move(name), ActiveScene()));
    GameObject& object = *_objects.back();
    object._serial = ++_lastSerial;
    ++_hierarchyVersion;
    // Inside a BuildScope the object is marked, which holds back Awake and OnEnable until
    // FinishBuild.
    if (_buildDepth > 0) {
        object._building = true;
        _built.emplace_back(object);
    }
    return object;
}

Scene& World::CreateScene(std::string name) {
    _scenes.push_back(std::make_unique<Scene>(std::move(name), ++_lastSceneHandle));
    return *_scenes.back();
}

void World::UnloadScene(Scene& scene) {
    assert(&scene != _persistentScene);
    if (DefersSceneChanges()) {
        // The handle is queued rather than the scene, because the scene may be gone by the time of
        // the flush. A second request for the same scene adds nothing.
        if (std::find(_pendingUnloads.begin(), _pendingUnloads.end(), scene.Handle()) ==
            _pendingUnloads.end()) {
            _pendingUnloads.push_back(scene.Handle());
        }
        return;
    }
    UnloadSceneNow(scene);
}

void World::UnloadSceneNow(Scene& scene) {
    // Roots are enough, as DestroyNow reaches everything below them. They are collected before any
    // hook runs, because hooks may change _objects.
    std::vector<Ref<GameObject>> roots;
    for (const auto& object : _objects) {
        if (&object->GetScene() == &scene && !object->GetTransform().Parent()) {
            roots.emplace_back(*object);
        }
    }
    DestroyNow(roots);
    scene.MarkUnloaded();
    if (_activeScene == &scene) {
        // From here ActiveScene() throws, and so does creating an object, until another scene is
        // made active.
        _activeScene = nullptr;
    }
    // Frees the scene, so the reference passed in dangles after this line.
    std::erase_if(_scenes, [&scene](const std::unique_ptr<Scene>& s) { return s.get() == &scene; });
}

// Queues the object for FlushDestroyed; it stays alive until then, and its hooks have not run when
// this returns.
void World::Destroy(GameObject& object) {
    // While objects are being destroyed every one of them reads as pending; a request then must still count,
    // for an object that a hook moves out of the dying subtree.
    if (!object._destroyPending || _destroying) {
        object._destroyPending = true;
        _pendingObjects.emplace_back(object);
    }
}

void World::Destroy(Component& component) {
    if (&component == &component.GetGameObject().GetTransform()) {
        Debug::LogError("Destroying the transform would leave '" + component.GetGameObject().Name() +
                        "' without one; destroy the object instead");
        return;
    }
    if (!component._destroyPending) {
        component._destroyPending = true;
        _pendingComponents.emplace_back(component);
    }
}

void World::DontDestroyOnLoad(GameObject& object) {
    // The whole tree moves, starting at its root, because an object shares its parent's scene.
    SetSceneOfSubtree(object.GetTransform().Root().GetGameObject(), *_persistentScene);
}

// Searches in creation order and returns the first active match; inactive objects are passed over,
// and null means none was found.
GameObject* World::Find(std::string_view name) const {
    for (const auto& object : _objects) {
        if (object->Name() == name && object->ActiveInHierarchy()) {
            return object.get();
        }
    }
    return nullptr;
}

World::BuildScope::BuildScope(World& world) : _world(world) {
    ++_world._buildDepth;
}

World::BuildScope::~BuildScope() {
    // Scopes nest, and the outermost one finishes the build for all of them.
    if (--_world._buildDepth == 0) {
        _world.FinishBuild();
    }
}

void World::FinishBuild() {
    // Taken out first, since an Awake run below may open a BuildScope of its own and fill _built
    // again.
    std::vector<Ref<GameObject>> built = std::move(_built);
    _built.clear();
    // All marks are cleared before the first hook runs. Otherwise a hook that activates or enables
    // a part of another built object would find it still held back. Objects destroyed during the
    // build give a null Ref and are skipped.
    for (const Ref<GameObject>& ref : built) {
        if (GameObject* object = ref.Get()) {
            object->_building = false;
        }
    }
    for (const Ref<GameObject>& ref : built) {
        if (GameObject* object = ref.Get()) {
            RefreshComponents(*object);
        }
    }
}

template <class F>
void World::ForEachLiveComponent(F&& call) {
    // For the rare broadcasts (focus, quit): the calls may create and destroy anything, so they go to the
    // components alive when the broadcast began, as long as they stay alive; new ones wait for the next.
    std::vector<Ref<Component>> components;
    for (const auto& object : _objects) {
        for (const auto& component : object->_components) {
            // Transforms take no part in broadcasts, just as List keeps them out of the frame
            // phases.
            if (component.get() != object->_transform) {
                components.emplace_back(*component);
            }
        }
    }
    for (const Ref<Component>& ref : components) {
        if (Component* component = ref.Get()) {
            call(*component);
        }
    }
}

template <class F>
void World::Walk(ComponentList& list, F&& call) {
    // Entries added during the walk lie beyond the count and wait for the next frame; entries removed
    // (disabled, destroyed) become holes that the walk steps over.
    const ComponentList::Walk walk(list);
    const std::size_t count = list.Size();
    for (std::size_t i = 0; i < count; ++i) {
        if (Component* component = list.At(i).component) {
            call(*component);
        }
    }
}

void World::RunStart() {
    _starting.Settle();
    Walk(_starting, [this](Component& c) {
        // Leaves the list before Start is called, and _started is set first as well, so a Start
        // that fails is not tried again next frame. A component disabled before its turn is listed
        // again by List when it is next enabled.
        _starting.Remove(c);
        if (c._enabledNow && !c._started) {
            c._started = true;
            SafeCall([&c] { c.Start(); });
        }
    });
}

void World::RunUpdate() {
    _updating.Settle();
    Walk(_updating, [](Component& c) {
        // A component enabled after this frame's RunStart has not started yet, so its first Update
        // waits until a later RunStart has called Start.
        if (c._enabledNow && c._started) {
            SafeCall([&c] { c.Update(); });
        }
    });
}

void World::RunLateUpdate() {
    _lateUpdating.Settle();
    Walk(_lateUpdating, [](Component& c) {
        if (c._enabledNow && c._started) {
            SafeCall([&c] { c.LateUpdate(); });
        }
    });
}

void World::FlushDestroyed() {
    // Destroying may destroy more (OnDestroy of one object destroys another, or unloads a scene); those go
    // in the same flush.
    while (!_pendingComponents.empty() || !_pendingUnloads.empty() || !_pendingObjects.empty()) {
        // The queue is moved to a local because the hooks may add to it during the loop; the outer
        // loop picks those up. Components go first, then scenes, then whole objects.
        const std::vector<Ref<Component>> components = std::move(_pendingComponents);
        _pendingComponents.clear();
        for (const Ref<Component>& ref : components) {
            if (Component* component = ref.Get()) {
                DestroyComponentNow(*component);
            }
        }
        const std::vector<int> unloads = std::move(_pendingUnloads);
        _pendingUnloads.clear();
        for (const int handle : unloads) {
            // A scene load at the end of the frame may have unloaded it already.
            const auto scene = std::find_if(_scenes.begin(), _scenes.end(),
                                            [handle](const auto& s) { return s->Handle() == handle; });
            if (scene != _scenes.end()) {
                UnloadSceneNow(**scene);
            }
        }
        const std::vector<Ref<GameObject>> objects = std::move(_pendingObjects);
        _pendingObjects.clear();
        DestroyNow(objects);
    }
}

void World::BroadcastApplicationFocus(bool hasFocus) {
    ForEachLiveComponent([hasFocus](Component& c) {
        if (c._enabledNow) {
            SafeCall([&c, hasFocus] { c.OnApplicationFocus(hasFocus); });
        }
    });
}

void World::BroadcastApplicationQuit() {
    ForEachLiveComponent([](Component& c) {
        if (c._enabledNow) {
            SafeCall([&c] { c.OnApplicationQuit(); });
        }
    });
}

void World::DestroyAll() {
    // A hook may create a new root while the others die, so passes repeat until no object is left.
    while (!_objects.empty()) {
        std::vector<Ref<GameObject>> roots;
        for (const auto& object : _objects) {
            if (!object->GetTransform().Parent()) {
                roots.emplace_back(*object);
            }
        }
        DestroyNow(roots);
    }
    // Requests queued by the hooks concern objects that are gone by now.
    _pendingObjects.clear();
    _pendingComponents.clear();
    _pendingUnloads.clear();
}

void World::OnComponentAttached(Component& component) {
    component._serial = ++_lastSerial;
    // While its object is being built the component just gets its serial; FinishBuild refreshes it
    // later, when the object is complete.
    if (!component.GetGameObject()._building) {
        RefreshComponent(component);
    }
}

void World::OnComponentEnabledChanged(Component& component) {
    if (!component.GetGameObject()._building) {
        RefreshComponent(component);
    }
}

void World::OnActiveChanged(GameObject& object) {
    RefreshSubtree(object);
}

void World::OnParentChanged(GameObject& object) {
    // A child takes over its new parent's scene, and its subtree follows. An object moved to the
    // top keeps the scene it had.
    if (const Transform* parent = object.GetTransform().Parent()) {
        SetSceneOfSubtree(object, parent->GetGameObject().GetScene());
    }
    ++_hierarchyVersion;
    // Activity is inherited, so a new parent can switch the whole subtree on or off.
    RefreshSubtree(object);
}

void World::RefreshSubtree(GameObject& object) {
    RefreshComponents(object);
    // A snapshot of the children, since hooks may reorder, move or destroy them. A child moved
    // elsewhere meanwhile is still refreshed, which does no harm: RefreshComponent decides from
    // its present state.
    std::vector<Ref<GameObject>> children;
    Transform& t = object.GetTransform();
    for (std::size_t i = 0; i < t.ChildCount(); ++i) {
        children.emplace_back(t.GetChild(i).GetGameObject());
    }
    for (const Ref<GameObject>& child : children) {
        if (GameObject* c = child.Get()) {
            RefreshSubtree(*c);
        }
    }
}

void World::RefreshComponents(GameObject& object) {
    if (object._building) {
        return;
    }
    // A hook may destroy this object, so the Ref is tested before each access. The size is read
    // afresh too, which lets components added by a hook take their turn in the same loop.
    const Ref<GameObject> alive(object);
    for (std::size_t i = 0; alive && i < object._components.size(); ++i) {
        RefreshComponent(*object._components[i]);
    }
}

// Brings a component in line with its object. Activating an object for the first time runs Awake
// and then OnEnable; deactivating it runs OnDisable, and activating it again runs OnEnable alone.
// Calling this with nothing changed runs no hook.
void World::RefreshComponent(Component& component) {
    GameObject& object = component.GetGameObject();
    // Already disabled and about to die: without this return an Awake could still run on it.
    if (component._destroyPending && !component._enabledNow) {
        return;
    }
    // Depends on the object alone: a component switched off on an active object still gets Awake,
    // but no OnEnable. The flag is set before the call so that a refresh caused by Awake itself
    // does not run it twice.
    if (object.ActiveInHierarchy() && !component._awoken) {
        component._awoken = true;
        SafeCall([&component] { component.Awake(); });
    }
    // Awake may have changed the object's state: decide afresh.
    const bool shouldBeEnabled =
        object.ActiveInHierarchy() && component._enabled && component._awoken && !component._destroyPending;
    if (shouldBeEnabled && !component._enabledNow) {
        // The state and the lists change before the hook runs, so an OnEnable that switches its
        // component off again meets a consistent state on re-entry.
        SetEnabledNow(component, true);
        SafeCall([&component] { component.OnEnable(); });
    } else if (!shouldBeEnabled && component._enabledNow) {
        SetEnabledNow(component, false);
        SafeCall([&component] { component.OnDisable(); });
    }
    if (!object.ActiveInHierarchy()) {
        // A deactivated object runs no routines, whether or not its components are enabled.
        component.StopAllCoroutines();
    }
}

void World::DestroyComponentNow(Component& component) {
    // Set before the hooks, so that a refresh they cause cannot enable the component again.
    component._destroyPending = true;
    if (component._enabledNow) {
        SetEnabledNow(component, false);
        SafeCall([&component] { component.OnDisable(); });
    }
    // A component that never had Awake gets no OnDestroy either.
    if (component._awoken) {
        SafeCall([&component] { component.OnDestroy(); });
    }
    GameObject& object = component.GetGameObject();
    // Finds the component by address, as the hooks may have shifted the list. The component is
    // freed here, which is why its object was fetched beforehand.
    std::erase_if(object._components,
                  [&component](const std::unique_ptr<Component>& c) { return c.get() == &component; });
    object.ForgetLookups();
}

void World::SetEnabledNow(Component& component, bool enabled) {
    component._enabledNow = enabled;
    if (enabled) {
        List(component);
    } else {
        Unlist(component);
    }
}

// The index is keyed by the object's place in the hierarchy, the phase lists by the object's
// serial and then the component's. Serials count up with creation, so phase order does not depend
// on parenting.
void World::List(Component& component) {
    const GameObject& object = component.GetGameObject();
    if (component._indexId != Component::NotIndexed) {
        IndexFor(component._indexId)
            .list.Add(component, component._indexedItem, object._hierarchyRank, component._serial);
    }
    if (&component == object._transform) {
        return; // it places its object and takes part in no phase
    }
    // Once started, a component that is disabled and enabled again goes straight back to its
    // update lists.
    if (!component._started) {
        _starting.Add(component, nullptr, object._serial, component._serial);
    }
    if (component._updates) {
        _updating.Add(component, nullptr, object._serial, component._serial);
    }
    if (component._lateUpdates) {
        _lateUpdating.Add(component, nullptr, object._serial, component._serial);
    }
}

void World::Unlist(Component& component) {
    // Looks the index up directly instead of through IndexFor, which would create one just to
    // remove from it.
    if (component._indexId < _indexes.size() && _indexes[component._indexId]) {
        _indexes[component._indexId]->list.Remove(component);
    }
    // Removed from each phase list without asking whether it is there; a started component, for
    // one, has already left _starting.
    _starting.Remove(component);
    _updating.Remove(component);
    _lateUpdating.Remove(component);
}

// Creates the index on first use. Each sits behind its own pointer, so a returned reference stays
// valid when the vector is resized for a higher id.
World::Index& World::IndexFor(std::size_t id) const {
    if (id >= _indexes.size()) {
        _indexes.resize(id + 1);
    }
    if (!_indexes[id]) {
        _indexes[id] = std::make_unique<Index>();
    }
    return *_indexes[id];
}

ComponentList& World::SettledIndex(std::size_t id) const {
    Index& index = IndexFor(id);
    // The hierarchy has not changed since this index was last ordered, so the ranks in its entries
    // still hold.
    if (index.orderedFor == _hierarchyVersion) {
        index.list.Settle();
        return index.list;
    }
    RankHierarchy();
    index.list.Settle([](const Component& c) { return c.GetGameObject()._hierarchyRank; });
    // During a walk the version is not recorded, so the next call passes the ranks again.
    if (!index.list.Walking()) {
        index.orderedFor = _hierarchyVersion;
    }
    return index.list;
}

void World::RankHierarchy() const {
    if (_rankedVersion == _hierarchyVersion) {
        return;
    }
    // Numbers objects depth first, parents before children and siblings in order. A root A with
    // children B and C, where B has a child D, followed by a root E gives A 0, B 1, D 2, C 3, E 4.
    std::uint64_t next = 0;
    const auto rank = [&next](const GameObject& object, const auto& self) -> void {
        object._hierarchyRank = next++;
        const Transform& t = object.GetTransform();
        for (std::size_t i = 0; i < t.ChildCount(); ++i) {
            self(t.GetChild(i).GetGameObject(), self);
        }
    };
    for (const auto& object : _objects) {
        if (!object->GetTransform().Parent()) {
            rank(*object, rank);
        }
    }
    _rankedVersion = _hierarchyVersion;
}

// What dies is each root and whatever lies under one of them when its own hooks run: hooks may make objects
// under a dying parent (they die too, with their hooks) or move objects to a survivor before their turn (they
// live on). Nothing is freed until every hook has run, and then all at once, so destroying many objects costs
// one pass over the world.
void World::DestroyNow(std::span<const Ref<GameObject>> roots) {
    // Refs to objects that are already gone drop out here, and a root named twice counts once.
    ObjectSet rootSet;
    for (const Ref<GameObject>& root : roots) {
        if (GameObject* object = root.Get()) {
            rootSet.insert(object);
        }
    }
    if (rootSet.empty()) {
        return;
    }
    // The old value is put back rather than false, so a destruction nested inside a hook does not
    // end the outer one's state.
    const bool wasDestroying = std::exchange(_destroying, true);
    const ScopeGuard restore([this, wasDestroying] { _destroying = wasDestroying; });
    ObjectSet hooked;
    std::vector<GameObject*> spared;
    // Each round takes the objects below the roots that have not had their hooks. If a hook of
    // round one creates a child under a dying parent, round two finds it; the loop ends when a
    // round finds nothing.
    for (;;) {
        ObjectSet collected;
        std::vector<GameObject*> fresh;
        for (const Ref<GameObject>& root : roots) {
            if (GameObject* object = root.Get()) {
                CollectNew(*object, hooked, collected, fresh);
            }
        }
        if (fresh.empty()) {
            break;
        }
        RunDestroyHooks(fresh, rootSet, hooked);
        for (GameObject* object : fresh) {
            // Collected but not hooked means that an earlier hook moved it out from under the
            // roots.
            if (!hooked.contains(object)) {
                spared.push_back(object);
            }
        }
    }
    Release(hooked);
    for (GameObject* object : spared) {
        // Moved to a survivor before its hooks ran (and not brought back): it lives on as it was.
        if (hooked.contains(object)) {
            continue;
        }
        // Its components may already have had OnDisable, so the marks are cleared and the refresh
        // enables them again where their state allows.
        object->_destroyPending = false;
        for (const auto& component : object->_components) {
            component->_destroyPending = false;
        }
        RefreshComponents(*object);
    }
}

void World::RunDestroyHooks(std::span<GameObject* const> objects, const ObjectSet& roots, ObjectSet& hooked) {
    std::vector<Ref<Component>> components;
    for (GameObject* object : objects) {
        // All marks are set before the first hook, so that a refresh during the hooks cannot
        // enable a dying component again.
        object->_destroyPending = true;
        for (const auto& component : object->_components) {
            component->_destroyPending = true;
            components.emplace_back(*component);
        }
    }
    for (const Ref<Component>& ref : components) {
        // All OnDisable calls of the batch come before the first OnDestroy. The position is
        // checked each time because an earlier hook may have moved this object to a survivor.
        if (Component* c = ref.Get(); c && c->_enabledNow && IsUnder(c->GetGameObject(), roots)) {
            SetEnabledNow(*c, false);
            SafeCall([c] { c->OnDisable(); });
        }
    }
    for (GameObject* object : objects) {
        if (!IsUnder(*object, roots)) {
            continue;
        }
        // Recorded before its own OnDestroy runs: from here on the object dies, even if that hook
        // moves it elsewhere.
        hooked.insert(object);
        // Collected afresh, because the OnDisable calls above may have added or removed
        // components.
        std::vector<Ref<Component>> own;
        for (const auto& component : object->_components) {
            own.emplace_back(*component);
        }
        for (const Ref<Component>& ref : own) {
            if (Component* c = ref.Get(); c && c->_awoken) {
                SafeCall([c] { c->OnDestroy(); });
            }
        }
    }
}

// Frees the destroyed objects. No survivor may list one as a child, nor keep one as its parent.
void World::Release(const ObjectSet& hooked) {
    // A set, so a parent that loses many children is cleaned up and notified once.
    std::unordered_set<Transform*> survivingParents;
    std::vector<Ref<GameObject>> orphans;
    for (const auto& object : _objects) {
        if (!hooked.contains(object.get())) {
            continue;
        }
        Transform& t = object->GetTransform();
        if (t._parent && !hooked.contains(&t._parent->GetGameObject())) {
            survivingParents.insert(t._parent);
        }
        for (Transform* child : t._children) {
            // A survivor can sit under a dead object when that object was moved away from the
            // roots after its hooks began, since CollectNew no longer reaches its children. Such a
            // child becomes a root.
            if (!hooked.contains(&child->GetGameObject())) {
                child->_parent = nullptr;
                // Now a root: what it kept of its world pose and its place in the hierarchy has changed.
                child->ForgetWorldPose();
                child->OnHierarchyChanged();
                ++_hierarchyVersion;
                orphans.emplace_back(child->GetGameObject());
            }
        }
    }
    for (Transform* parent : survivingParents) {
        std::erase_if(parent->_children,
                      [&hooked](Transform* c) { return hooked.contains(&c->GetGameObject()); });
        parent->OnHierarchyChanged();
    }
    // Move the doomed objects out first: their destructors must not run while the list is being edited.
    std::vector<std::unique_ptr<GameObject>> graveyard;
    // A stable partition keeps the survivors in creation order, which Find and RankHierarchy
    // follow.
    auto keep = std::stable_partition(
        _objects.begin(), _objects.end(),
        [&hooked](const std::unique_ptr<GameObject>& o) { return !hooked.contains(o.get()); });
    std::move(keep, _objects.end(), std::back_inserter(graveyard));
    _objects.erase(keep, _objects.end());
    graveyard.clear();
    for (const Ref<GameObject>& orphan : orphans) {
        if (GameObject* object = orphan.Get()) {
            // Waits until the dead are freed and the list is whole, as this runs hooks. Without
            // its parent an orphan may have become active.
            RefreshSubtree(*object);
        }
    }
}

void World::SetSceneOfSubtree(GameObject& object, Scene& scene) {
    // Set on the whole subtree, inactive objects included, so that parent and child agree on their
    // scene.
    object._scene = &scene;
    Transform& t = object.GetTransform();
    for (std::size_t i = 0; i < t.ChildCount(); ++i) {
        SetSceneOfSubtree(t.GetChild(i).GetGameObject(), scene);
    }
}

} // namespace Engine
