/*
 * Checks the engine's object model on a headless app: component life cycle, lookups, scenes,
 * quitting, transforms, Euler angles and event subscriptions. Most tests attach components that
 * write "name.Hook" entries into a journal owned by the fixture, step whole frames and compare the
 * journal with the expected order. The frame walk tests go further and change the world from
 * inside an Update, then look at that frame and the next. The transform tests compare poses with
 * values worked out by hand or afresh down the parent chain, and the static assertions check at
 * compile time which hooks a type is seen to override.
 */
#include "engine/core/World.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "tests/support/HeadlessApp.h"

#include <functional>
#include <gmock/gmock.h>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using Engine::Component;
using Engine::GameObject;
using Engine::Ref;
using testing::ElementsAre;

// Records its life-cycle calls into a shared journal.
class Probe : public Component {
public:
    // The journal is borrowed and must outlive the probe. Probes that share a journal need
    // different names to be told apart in it.
    explicit Probe(std::vector<std::string>* journal, std::string name = "probe")
        : _journal(journal), _name(std::move(name)) {}

    int updates = 0;
    int field = 0;
    // Stays at -1 until Awake runs, which tells "not awake yet" from "awake with the default field
    // of 0".
    int fieldSeenInAwake = -1;

protected:
    void Awake() override {
        // Copies the field as it stands at this moment, so a test can tell whether a value was set
        // before or after Awake.
        fieldSeenInAwake = field;
        Note("Awake");
    }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        ++updates;
        Note("Update");
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    // The first dot separates name from hook when FrameWalk takes an entry apart, so a probe's
    // name must not contain one.
    void Note(const std::string& what) { _journal->push_back(_name + "." + what); }
    std::vector<std::string>* _journal;
    std::string _name;
};

// Throws in each Update rather than once, so every frame it is part of has to get past the
// failure.
class Thrower : public Component {
protected:
    void Update() override { throw std::runtime_error("broken update"); }
};

class ObjectModel : public TestSupport::HeadlessAppTest {
protected:
    std::vector<std::string> journal;
};

// Which hooks a type overrides is read off the type as a component of it is added; only those components
// are visited by the phases. Overrides count wherever they sit and however they are declared.
class Idle : public Component {};
class Updating : public Component {
protected:
    void Update() override {}
};
// The override is private here, as a class's members are by default, and must be detected all the
// same.
class PrivatelyLate : public Component {
    void LateUpdate() override {}
};
// Overrides nothing itself and cannot be derived from; the Update it inherits must still count.
class SealedUpdating final : public Updating {};
class OpenlyUpdating : public Component {
public:
    void Update() override {}
};
// One hook is inherited and the other is its own, so both flags must be set.
class BothHooks : public Updating {
protected:
    void LateUpdate() override {}
};

// Pairs the two flags as (Update, LateUpdate), so each assertion below compares both at once and a
// wrong one stops the build.
template <class T>
constexpr std::pair<bool, bool> HooksOf() {
    return {Engine::ComponentTraits<T>::updates, Engine::ComponentTraits<T>::lateUpdates};
}
static_assert(HooksOf<Idle>() == std::pair(false, false));
// The engine's own components go through the same detection: Transform and Light have neither
// hook, while ParticleSystem further down has Update alone.
static_assert(HooksOf<Engine::Transform>() == std::pair(false, false));
static_assert(HooksOf<Engine::Light>() == std::pair(false, false));
static_assert(HooksOf<Updating>() == std::pair(true, false));
static_assert(HooksOf<PrivatelyLate>() == std::pair(false, true));
static_assert(HooksOf<SealedUpdating>() == std::pair(true, false));
static_assert(HooksOf<OpenlyUpdating>() == std::pair(true, false));
static_assert(HooksOf<BothHooks>() == std::pair(true, true));
static_assert(HooksOf<Engine::ParticleSystem>() == std::pair(true, false));
static_assert(HooksOf<Probe>() == std::pair(true, true));

TEST_F(ObjectModel, LifeCycleRunsInFrameOrderAndDestroyWaitsForTheEndOfTheFrame) {
    GameObject& object = GameObject::Create("thing");
    Probe& probe = object.AddComponent<Probe>(&journal);
    // Adding to an active object calls Awake and OnEnable at once, while Start waits for the next
    // frame.
    EXPECT_THAT(journal, ElementsAre("probe.Awake", "probe.OnEnable"));

    Step();
    EXPECT_THAT(journal, ElementsAre("probe.Awake", "probe.OnEnable", "probe.Start", "probe.Update",
                                     "probe.LateUpdate"));

    journal.clear();
    // Taken before the destroy, because the plain reference cannot be asked later whether its
    // object still exists.
    const Ref<GameObject> ref(object);
    Engine::Destroy(object);
    EXPECT_TRUE(ref) << "destroyed objects live until the end of the frame";
    EXPECT_TRUE(journal.empty());
    Step();
    // The doomed object still gets its full share of the frame; OnDisable and OnDestroy follow
    // after the phases, in that order.
    EXPECT_THAT(journal,
                ElementsAre("probe.Update", "probe.LateUpdate", "probe.OnDisable", "probe.OnDestroy"));
    EXPECT_FALSE(ref);
    // A reference to a destroyed object tests false and Get gives null, whereas Value throws.
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_THROW(ref.Value(), Engine::NullReferenceError);
    (void)probe;
}

TEST_F(ObjectModel, DeactivationReachesChildrenAndAwakeWaitsForFirstActivation) {
    GameObject& parent = GameObject::Create("parent");
    GameObject& child = GameObject::Create("child");
    child.GetTransform().SetParent(&parent.GetTransform());
    parent.SetActive(false);
    // The child was never switched off itself. It is inactive only through its parent, and that is
    // enough to hold Awake back.
    child.AddComponent<Probe>(&journal, "child");
    EXPECT_TRUE(journal.empty()) << "no Awake on an inactive object";
    EXPECT_FALSE(child.ActiveInHierarchy());

    parent.SetActive(true);
    EXPECT_THAT(journal, ElementsAre("child.Awake", "child.OnEnable"));
    parent.SetActive(false);
    // The second deactivation adds just OnDisable, and Awake is not repeated.
    EXPECT_THAT(journal, ElementsAre("child.Awake", "child.OnEnable", "child.OnDisable"));

    journal.clear();
    // The probe was enabled for a while, but no frame ran in that time, so not even Start may show
    // up here.
    Step(2);
    EXPECT_TRUE(journal.empty()) << "inactive objects neither start nor update";
}

TEST_F(ObjectModel, DestroyingAParentDestroysItsChildren) {
    GameObject& parent = GameObject::Create("parent");
    GameObject& child = GameObject::Create("child");
    child.GetTransform().SetParent(&parent.GetTransform());
    child.AddComponent<Probe>(&journal, "child");
    const Ref<GameObject> childRef(child);
    Engine::Destroy(parent);
    Step();
    EXPECT_FALSE(childRef);
    EXPECT_THAT(journal, testing::Contains("child.OnDestroy"));
}

TEST_F(ObjectModel, ComponentLookupsFollowAddingDestroyingAndReplacingTheTransform) {
    GameObject& object = GameObject::Create("looked up");
    // Asked before any probe exists, so that the miss could be remembered and the lookup after the
    // add would show a stale answer.
    EXPECT_EQ(object.GetComponent<Probe>(), nullptr);
    EXPECT_TRUE(object.GetComponents<Probe>().empty());
    Probe& first = object.AddComponent<Probe>(&journal, "first");
    EXPECT_EQ(object.GetComponent<Probe>(), &first)
        << "a remembered miss is forgotten when a component comes";
    // A lookup by base type gives the first match. The transform comes with the object, so it is
    // ahead of the probe.
    EXPECT_EQ(object.GetComponent<Component>(), &object.GetTransform());
    Probe& second = object.AddComponent<Probe>(&journal, "second");
    // Matches are listed in the order they were added.
    EXPECT_THAT(object.GetComponents<Probe>(), ElementsAre(&first, &second));

    // Destroys one component and not the object, so the second probe takes over as the first match
    // once the frame has ended.
    Engine::Destroy(first);
    EXPECT_EQ(object.GetComponent<Probe>(), &first) << "until the end of the frame";
    Step();
    EXPECT_EQ(object.GetComponent<Probe>(), &second);
    Engine::Destroy(second);
    Step();
    EXPECT_EQ(object.GetComponent<Probe>(), nullptr);

    // An object has one transform, so adding another replaces it, and the lookup must give the new
    // one.
    auto& rect = object.AddComponent<Engine::Transform>();
    EXPECT_EQ(object.GetComponent<Engine::Transform>(), &rect);
}

TEST_F(ObjectModel, BuildScopeLetsATemplateSetFieldsBeforeAwake) {
    Probe* probe = nullptr;
    {
        // While the scope is open the added component gets neither Awake nor OnEnable; both come
        // when it closes.
        Engine::World::BuildScope scope(World());
        GameObject& object = GameObject::Create("built");
        probe = &object.AddComponent<Probe>(&journal);
        probe->field = 42;
        EXPECT_TRUE(journal.empty());
    }
    // 42 shows that Awake came after the assignment: before it, the probe would have seen 0, and
    // with no Awake at all this would be -1.
    EXPECT_EQ(probe->fieldSeenInAwake, 42);
    EXPECT_THAT(journal, ElementsAre("probe.Awake", "probe.OnEnable"));
}

TEST_F(ObjectModel, FindObjectOfTypeSkipsInactiveObjectsUnlessAsked) {
    GameObject& object = GameObject::Create("hidden");
    Probe& probe = object.AddComponent<Probe>(&journal);
    // Switched off after the probe has had its Awake, so the search skips it for being inactive,
    // not for never having been awake.
    object.SetActive(false);
    EXPECT_EQ(Engine::FindObjectOfType<Probe>(), nullptr);
    EXPECT_EQ(Engine::FindObjectOfType<Probe>(true), &probe);
}

TEST_F(ObjectModel, AFailingUpdateIsLoggedAndTheFrameGoesOn) {
    // Created ahead of the probe, so the exception comes up in the walk before the probe's turn.
    GameObject::Create("broken").AddComponent<Thrower>();
    Probe& probe = GameObject::Create("fine").AddComponent<Probe>(&journal);
    Step(2);
    EXPECT_EQ(probe.updates, 2);
    EXPECT_TRUE(log.Contains("broken update"));
}

// Does something to the world from its Update, once.
class Mutator : public Component {
public:
    std::function<void()> action;

protected:
    void Update() override {
        // The action is moved into a local and the member emptied before the call. It therefore
        // runs once, and the function being executed does not depend on this component staying
        // alive.
        if (const auto act = std::exchange(action, nullptr)) {
            act();
        }
    }
};

class FrameWalk : public ObjectModel {
public:
    // Public because the case lambdas call it through a FrameWalk reference, which gives the test
    // class derived from it no access to protected members.
    Probe& AddProbe(GameObject& object, const std::string& name) {
        Probe& probe = object.AddComponent<Probe>(&journal, name);
        // Keyed by name, so a second probe of the same name would take the first one's place here.
        probes[name] = Ref<Component>(probe);
        return probe;
    }

protected:
    // The phase calls of the probes still alive, in the order they came.
    [[nodiscard]] std::vector<std::string> PhaseCallsOfSurvivors() const {
        std::vector<std::string> calls;
        for (const std::string& entry : journal) {
            // Splits "later.LateUpdate" into "later" and "LateUpdate", the added 1 stepping over
            // the dot.
            const std::string name = entry.substr(0, entry.find('.'));
            const std::string hook = entry.substr(name.size() + 1);
            // The hook is checked first, so other entries never reach the lookup. A phase entry
            // from a probe that was not added through AddProbe would make at() throw.
            if ((hook == "Start" || hook == "Update" || hook == "LateUpdate") && probes.at(name)) {
                calls.push_back(entry);
            }
        }
        return calls;
    }

    void ExpectNothingCalledAfterOnDestroy() const {
        for (std::size_t i = 0; i < journal.size(); ++i) {
            const std::string name = journal[i].substr(0, journal[i].find('.'));
            if (journal[i] == name + ".OnDestroy") {
                for (std::size_t j = i + 1; j < journal.size(); ++j) {
                    // rfind from position 0 gives 0 exactly when the entry begins with the prefix.
                    // The dot is part of it, so a name that merely starts with the same letters
                    // does not match.
                    EXPECT_NE(journal[j].rfind(name + ".", 0), 0U) << journal[j] << " after " << journal[i];
                }
            }
        }
    }

    std::map<std::string, Ref<Component>> probes;
};

// One change to the world, with the calls expected in the frame it happens in and in the one
// after.
struct WalkCase {
    std::string name;
    // Done from an Update in the middle of the walk: "earlier" has had its call, "later" has not.
    std::function<void(FrameWalk&, Engine::World&, Engine::Scene& doomed, GameObject& earlier,
                       GameObject& later)>
        action;
    std::vector<std::string>
        firstFrame; // the phase calls of the probes alive at its end, in the action's frame
    // Filtered like the first list, by what is alive at the end of this second frame. Start
    // appears here for probes the action added.
    std::vector<std::string> nextFrame;
};

TEST_F(FrameWalk, SurvivesWhatTheCallsDoToTheWorld) {
    // All Updates come before the first LateUpdate, each phase going through the objects in the
    // same order.
    const std::vector<std::string> both = {"earlier.Update", "later.Update", "earlier.LateUpdate",
                                           "later.LateUpdate"};
    const std::vector<std::string> earlierOnly = {"earlier.Update", "earlier.LateUpdate"};
    const std::vector<WalkCase> cases = {
        {"unloads the scene of the objects around it",
         [](FrameWalk&, Engine::World& world, Engine::Scene& doomed, GameObject&, GameObject&) {
             // Takes both probes away, so both lists are empty even though "earlier" had its
             // Update before the unload.
             world.UnloadScene(doomed);
         },
         {},
         {}},
        {"disables a component further on",
         [](FrameWalk&, Engine::World&, Engine::Scene&, GameObject&, GameObject& later) {
             // "later" stays alive, so its entries are not filtered out: it must really miss the
             // Update that was still ahead of it in this frame.
             later.GetComponent<Probe>()->SetEnabled(false);
         },
         earlierOnly, earlierOnly},
        {"deactivates an object further on",
         [](FrameWalk&, Engine::World&, Engine::Scene&, GameObject&, GameObject& later) {
             later.SetActive(false);
         },
         earlierOnly, earlierOnly},
        {"destroys an object further on",
         [](FrameWalk&, Engine::World&, Engine::Scene&, GameObject&, GameObject& later) {
             // "later" is dead by the end of the frame, so the lists leave out any calls it still
             // had.
             Engine::Destroy(later);
         },
         earlierOnly, earlierOnly},
        {"creates an object",
         [](FrameWalk& test, Engine::World&, Engine::Scene&, GameObject&, GameObject&) {
             // The newborn gets no phase call in the frame that made it. In the next, its Start
             // comes before every Update.
             test.AddProbe(GameObject::Create("newborn"), "newborn");
         },
         both,
         {"newborn.Start", "earlier.Update", "later.Update", "newborn.Update", "earlier.LateUpdate",
          "later.LateUpdate", "newborn.LateUpdate"}},
        {"adds a component to an object already visited",
         [](FrameWalk& test, Engine::World&, Engine::Scene&, GameObject& earlier, GameObject&) {
             // The new component is called right after the other one on its object and before
             // "later", although "later" is older: the walk goes object by object.
             test.AddProbe(earlier, "added");
         },
         both,
         {"added.Start", "earlier.Update", "added.Update", "later.Update", "earlier.LateUpdate",
          "added.LateUpdate", "later.LateUpdate"}},
    };
    for (const WalkCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case begins with a fresh world, so scenes must be fetched anew and the old journal
        // and references dropped.
        Restart();
        journal.clear();
        probes.clear();
        Engine::Scene& main = World().ActiveScene();
        Engine::Scene& doomed = World().CreateScene("doomed");
        // New objects go into the active scene. Switching back and forth puts "earlier" and
        // "later" into the doomed scene and the mutator into the main one, where the unload does
        // not reach it, while the order of creation keeps the mutator between the two.
        World().SetActiveScene(doomed);
        GameObject& earlier = GameObject::Create("earlier");
        AddProbe(earlier, "earlier");
        World().SetActiveScene(main);
        Mutator& mutator = GameObject::Create("mutator").AddComponent<Mutator>();
        World().SetActiveScene(doomed);
        GameObject& later = GameObject::Create("later");
        AddProbe(later, "later");
        World().SetActiveScene(main);
        const Ref<GameObject> earlierRef(earlier);
        const Ref<GameObject> laterRef(later);
        // Gets the Start calls over with, so the frame of the action holds nothing but Update and
        // LateUpdate.
        Step();

        journal.clear();
        // Captures the loop's locals by reference, which holds because the action is used up in
        // the step that follows, within the same round.
        mutator.action = [&] { c.action(*this, World(), doomed, earlier, later); };
        Step();
        EXPECT_THAT(PhaseCallsOfSurvivors(), testing::ElementsAreArray(c.firstFrame));
        ExpectNothingCalledAfterOnDestroy();

        journal.clear();
        Step();
        EXPECT_THAT(PhaseCallsOfSurvivors(), testing::ElementsAreArray(c.nextFrame));
        // An object and its probe must live or die together, whichever the case leads to.
        EXPECT_EQ(static_cast<bool>(earlierRef), static_cast<bool>(probes.at("earlier")));
        EXPECT_EQ(static_cast<bool>(laterRef), static_cast<bool>(probes.at("later")));
    }
}

// Hears the quit; may act on the world when it does.
class QuitListener : public Component {
public:
    QuitListener(std::vector<std::string>* journal, std::string name)
        : _journal(journal), _name(std::move(name)) {}
    std::function<void()> onQuit;

protected:
    void OnApplicationQuit() override {
        // Noted before the hook, so the listener's own entry precedes the OnDestroy entries its
        // unload brings about.
        _journal->push_back(_name + ".OnApplicationQuit");
        if (onQuit) {
            onQuit();
        }
    }
    void OnDestroy() override { _journal->push_back(_name + ".OnDestroy"); }

private:
    std::vector<std::string>* _journal;
    std::string _name;
};

TEST_F(FrameWalk, TheQuitReachesOnlyWhatItsListenersLeaveStanding) {
    Engine::Scene& main = World().ActiveScene();
    Engine::Scene& doomed = World().CreateScene("doomed");
    auto& first = GameObject::Create("first").AddComponent<QuitListener>(&journal, "first");
    World().SetActiveScene(doomed);
    // These two stand in the doomed scene and were created after "first", so "first" hears the
    // quit ahead of them.
    for (const char* name : {"second", "third"}) {
        GameObject::Create(name).AddComponent<QuitListener>(&journal, name);
    }
    World().SetActiveScene(main);
    // The quit comes after the frame's phases, where nothing waits: the scene goes at once.
    first.onQuit = [&] { World().UnloadScene(doomed); };
    app->Quit();
    Step();
    // "second" and "third" are destroyed before their turn and must not hear the quit at all.
    EXPECT_THAT(journal, ElementsAre("first.OnApplicationQuit", "second.OnDestroy", "third.OnDestroy"));
}

TEST_F(ObjectModel, KeptWorldPosesFollowEveryChangeAboveThem) {
    GameObject& root = GameObject::Create("root");
    GameObject& middle = GameObject::Create("middle");
    GameObject& leaf = GameObject::Create("leaf");
    GameObject& other = GameObject::Create("other");
    middle.GetTransform().SetParent(&root.GetTransform(), false);
    leaf.GetTransform().SetParent(&middle.GetTransform(), false);
    root.GetTransform().SetLocalPosition({1, 2, 3});
    middle.GetTransform().SetLocalEulerAngles({10, 20, 30});
    leaf.GetTransform().SetLocalPosition({0.5F, -1, 2});
    leaf.GetTransform().SetLocalScale({1, 2, 3});
    other.GetTransform().SetLocalEulerAngles({0, 45, 0});

    // The leaf's world values worked out afresh down the chain, multiplied in the order the transforms
    // multiply them: kept values must equal them to the bit.
    const auto expectFresh = [&leaf] {
        std::vector<const Engine::Transform*> chain;
        for (const Engine::Transform* t = &leaf.GetTransform(); t; t = t->Parent()) {
            // Inserting at the front while climbing leaves the chain with the root first and the
            // leaf last.
            chain.insert(chain.begin(), t);
        }
        Engine::Matrix4x4 matrix = chain.front()->LocalMatrix();
        Engine::Quaternion rotation = chain.front()->LocalRotation();
        for (std::size_t i = 1; i < chain.size(); ++i) {
            // Parent on the left, child on the right: for three levels this is (root * middle) *
            // leaf. Grouping the products differently could round differently and fail the exact
            // comparison below.
            matrix = matrix * chain[i]->LocalMatrix();
            rotation = rotation * chain[i]->LocalRotation();
        }
        const Engine::Transform& t = leaf.GetTransform();
        EXPECT_EQ(t.LocalToWorldMatrix(), matrix);
        EXPECT_EQ(t.Rotation(), rotation);
        // The fourth component of 1 makes the vector a point, so the translation applies to it.
        EXPECT_EQ(t.TransformPoint({1, 1, 1}), Engine::Vector3(matrix * Engine::Vector4(1, 1, 1, 1)));
    };
    // The steps build on one another and must stay in this order. The first changes nothing and
    // just reads, so that there are kept values for the later ones to make stale.
    const std::vector<std::pair<std::string, std::function<void()>>> steps = {
        {"first read", [] {}},
        {"the root moves",
         [&] {
             root.GetTransform().SetLocalPosition({-4, 0, 1});
         }},
        {"the middle turns",
         [&] {
             middle.GetTransform().SetLocalEulerAngles({0, 90, 5});
         }},
        {"the root grows",
         [&] {
             root.GetTransform().SetLocalScale({2, 2, 2});
         }},
        {"the middle moves to another root, keeping its world pose",
         [&] { middle.GetTransform().SetParent(&other.GetTransform()); }},
        {"the new root turns",
         [&] {
             other.GetTransform().SetLocalEulerAngles({30, 0, 0});
         }},
        {"the middle goes back, keeping its local pose",
         [&] { middle.GetTransform().SetParent(&root.GetTransform(), false); }},
        {"the leaf is placed in world space",
         [&] {
             leaf.GetTransform().SetPosition({3, 3, 3});
         }},
        {"the middle's transform is replaced", [&] { middle.AddComponent<Engine::Transform>(); }},
        {"the root moves again",
         [&] {
             // Comes after the replacement on purpose: the change has to reach the leaf through
             // the middle's new transform.
             root.GetTransform().SetLocalPosition({7, 7, 7});
         }},
    };
    for (const auto& [name, change] : steps) {
        SCOPED_TRACE(name);
        change();
        expectFresh();
    }
}

TEST_F(ObjectModel, ChildrenKeepTheirSiblingOrderAndFollowTheParentsPose) {
    GameObject& parent = GameObject::Create("parent");
    GameObject& a = GameObject::Create("a");
    GameObject& b = GameObject::Create("b");
    a.GetTransform().SetParent(&parent.GetTransform());
    b.GetTransform().SetParent(&parent.GetTransform());
    // Moves b from index 1 to 0, which pushes a from 0 to 1.
    b.GetTransform().SetAsFirstSibling();
    EXPECT_EQ(&parent.GetTransform().GetChild(0), &b.GetTransform());
    EXPECT_EQ(a.GetTransform().GetSiblingIndex(), 1U);
    EXPECT_EQ(parent.GetTransform().Find("a"), &a.GetTransform());

    parent.GetTransform().SetPosition({1, 2, 3});
    parent.GetTransform().SetEulerAngles({0, 90, 0});
    parent.GetTransform().SetLocalScale({2, 2, 2});
    a.GetTransform().SetLocalPosition({0, 0, 1});
    // The local (0, 0, 1) is scaled to (0, 0, 2), turned to (2, 0, 0) and moved by (1, 2, 3),
    // which gives (3, 2, 3).
    const Engine::Vector3 world = a.GetTransform().Position();
    EXPECT_NEAR(world.x, 3.0F, 1e-5F) << "turning 90 degrees about y takes forward to right";
    EXPECT_NEAR(world.y, 2.0F, 1e-5F);
    EXPECT_NEAR(world.z, 3.0F, 1e-5F);

    // Moving under a new parent keeps the world pose.
    GameObject& other = GameObject::Create("other");
    // Set well away from the origin, so that keeping the local position instead of the world one
    // would show in the result.
    other.GetTransform().SetPosition({-5, 0, 0});
    a.GetTransform().SetParent(&other.GetTransform());
    const Engine::Vector3 kept = a.GetTransform().Position();
    EXPECT_NEAR(kept.x, 3.0F, 1e-5F);
    EXPECT_NEAR(kept.z, 3.0F, 1e-5F);
}

TEST(EulerAngles, RoundTripInTheEnginesAxisOrder) {
    const std::vector<Engine::Vector3> cases = {{0, 0, 0},  {30, 0, 0},   {0, 45, 0},
                                                {0, 0, 60}, {10, 20, 30}, {80, 270, 15}};
    // The angles must come back as the same numbers and not merely as an equal rotation: 270 may
    // not return as -90. The x angles stay short of 90, where y and z would turn about the same
    // axis and could not be told apart.
    for (const Engine::Vector3& angles : cases) {
        const Engine::Vector3 back = Engine::QuaternionToEuler(Engine::EulerToQuaternion(angles));
        EXPECT_NEAR(back.x, angles.x, 1e-3F);
        EXPECT_NEAR(back.y, angles.y, 1e-3F);
        EXPECT_NEAR(back.z, angles.z, 1e-3F);
    }
    // z is applied first, then x, then y.
    const Engine::Quaternion q = Engine::EulerToQuaternion({90, 90, 0});
    // Turning 90 about x takes up to forward, and 90 about y then takes forward to right, so x is
    // 1. With y first, up would end as forward and x would be 0.
    const Engine::Vector3 up = q * Engine::Vector3(0, 1, 0);
    EXPECT_NEAR(up.x, 1.0F, 1e-5F);
}

TEST(Events, SubscriptionEndsWithItsOwnerAndRaisesInOrder) {
    Engine::Event<int> event;
    std::vector<int> seen;
    Engine::Subscription first = event.Subscribe([&](int v) { seen.push_back(v); });
    {
        // Lives only to the end of this block, so the raise of 1 reaches both handlers and the
        // raise of 2 just the first.
        Engine::Subscription second = event.Subscribe([&](int v) { seen.push_back(v * 10); });
        event.Raise(1);
    }
    event.Raise(2);
    EXPECT_THAT(seen, ElementsAre(1, 10, 2));

    // A callback that ends another subscription during the raise keeps it from being called.
    Engine::Subscription victim;
    // Must subscribe before the victim, since handlers are called in the order they subscribed.
    // The victim is captured by reference and gets its subscription on the next line.
    Engine::Subscription killer = event.Subscribe([&](int) { victim.Reset(); });
    victim = event.Subscribe([&](int v) { seen.push_back(-v); });
    seen.clear();
    event.Raise(3);
    // The first handler adds 3; had the victim still been called, -3 would follow.
    EXPECT_THAT(seen, ElementsAre(3));
}

} // namespace
