#include "engine/core/World.h"
#include "tests/support/HeadlessApp.h"

#include <gmock/gmock.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Engine::Component;
using Engine::GameObject;
using Engine::Ref;
using testing::ElementsAre;

// Records its life-cycle calls into a shared journal.
class Probe : public Component {
public:
    explicit Probe(std::vector<std::string>* journal, std::string name = "probe")
        : _journal(journal), _name(std::move(name)) {}

    int updates = 0;
    int field = 0;
    int fieldSeenInAwake = -1;

protected:
    void Awake() override {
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
    void Note(const std::string& what) { _journal->push_back(_name + "." + what); }
    std::vector<std::string>* _journal;
    std::string _name;
};

class Thrower : public Component {
protected:
    void Update() override { throw std::runtime_error("broken update"); }
};

class ObjectModel : public TestSupport::HeadlessAppTest {
protected:
    std::vector<std::string> journal;
};

TEST_F(ObjectModel, LifeCycleRunsInFrameOrderAndDestroyWaitsForTheEndOfTheFrame) {
    GameObject& object = GameObject::Create("thing");
    Probe& probe = object.AddComponent<Probe>(&journal);
    EXPECT_THAT(journal, ElementsAre("probe.Awake", "probe.OnEnable"));

    Step();
    EXPECT_THAT(journal, ElementsAre("probe.Awake", "probe.OnEnable", "probe.Start", "probe.Update",
                                     "probe.LateUpdate"));

    journal.clear();
    const Ref<GameObject> ref(object);
    Engine::Destroy(object);
    EXPECT_TRUE(ref) << "destroyed objects live until the end of the frame";
    EXPECT_TRUE(journal.empty());
    Step();
    EXPECT_THAT(journal,
                ElementsAre("probe.Update", "probe.LateUpdate", "probe.OnDisable", "probe.OnDestroy"));
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_THROW(ref.Value(), Engine::NullReferenceError);
    (void)probe;
}

TEST_F(ObjectModel, DeactivationReachesChildrenAndAwakeWaitsForFirstActivation) {
    GameObject& parent = GameObject::Create("parent");
    GameObject& child = GameObject::Create("child");
    child.GetTransform().SetParent(&parent.GetTransform());
    parent.SetActive(false);
    child.AddComponent<Probe>(&journal, "child");
    EXPECT_TRUE(journal.empty()) << "no Awake on an inactive object";
    EXPECT_FALSE(child.ActiveInHierarchy());

    parent.SetActive(true);
    EXPECT_THAT(journal, ElementsAre("child.Awake", "child.OnEnable"));
    parent.SetActive(false);
    EXPECT_THAT(journal, ElementsAre("child.Awake", "child.OnEnable", "child.OnDisable"));

    journal.clear();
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
    EXPECT_EQ(object.GetComponent<Probe>(), nullptr);
    EXPECT_TRUE(object.GetComponents<Probe>().empty());
    Probe& first = object.AddComponent<Probe>(&journal, "first");
    EXPECT_EQ(object.GetComponent<Probe>(), &first)
        << "a remembered miss is forgotten when a component comes";
    EXPECT_EQ(object.GetComponent<Component>(), &object.GetTransform());
    Probe& second = object.AddComponent<Probe>(&journal, "second");
    EXPECT_THAT(object.GetComponents<Probe>(), ElementsAre(&first, &second));

    Engine::Destroy(first);
    EXPECT_EQ(object.GetComponent<Probe>(), &first) << "until the end of the frame";
    Step();
    EXPECT_EQ(object.GetComponent<Probe>(), &second);
    Engine::Destroy(second);
    Step();
    EXPECT_EQ(object.GetComponent<Probe>(), nullptr);

    auto& rect = object.AddComponent<Engine::Transform>();
    EXPECT_EQ(object.GetComponent<Engine::Transform>(), &rect);
}

TEST_F(ObjectModel, BuildScopeLetsATemplateSetFieldsBeforeAwake) {
    Probe* probe = nullptr;
    {
        Engine::World::BuildScope scope(World());
        GameObject& object = GameObject::Create("built");
        probe = &object.AddComponent<Probe>(&journal);
        probe->field = 42;
        EXPECT_TRUE(journal.empty());
    }
    EXPECT_EQ(probe->fieldSeenInAwake, 42);
    EXPECT_THAT(journal, ElementsAre("probe.Awake", "probe.OnEnable"));
}

TEST_F(ObjectModel, FindObjectOfTypeSkipsInactiveObjectsUnlessAsked) {
    GameObject& object = GameObject::Create("hidden");
    Probe& probe = object.AddComponent<Probe>(&journal);
    object.SetActive(false);
    EXPECT_EQ(Engine::FindObjectOfType<Probe>(), nullptr);
    EXPECT_EQ(Engine::FindObjectOfType<Probe>(true), &probe);
}

TEST_F(ObjectModel, AFailingUpdateIsLoggedAndTheFrameGoesOn) {
    GameObject::Create("broken").AddComponent<Thrower>();
    Probe& probe = GameObject::Create("fine").AddComponent<Probe>(&journal);
    Step(2);
    EXPECT_EQ(probe.updates, 2);
    EXPECT_TRUE(log.Contains("broken update"));
}

TEST_F(ObjectModel, ChildrenKeepTheirSiblingOrderAndFollowTheParentsPose) {
    GameObject& parent = GameObject::Create("parent");
    GameObject& a = GameObject::Create("a");
    GameObject& b = GameObject::Create("b");
    a.GetTransform().SetParent(&parent.GetTransform());
    b.GetTransform().SetParent(&parent.GetTransform());
    b.GetTransform().SetAsFirstSibling();
    EXPECT_EQ(&parent.GetTransform().GetChild(0), &b.GetTransform());
    EXPECT_EQ(a.GetTransform().GetSiblingIndex(), 1U);
    EXPECT_EQ(parent.GetTransform().Find("a"), &a.GetTransform());

    parent.GetTransform().SetPosition({1, 2, 3});
    parent.GetTransform().SetEulerAngles({0, 90, 0});
    parent.GetTransform().SetLocalScale({2, 2, 2});
    a.GetTransform().SetLocalPosition({0, 0, 1});
    const Engine::Vector3 world = a.GetTransform().Position();
    EXPECT_NEAR(world.x, 3.0F, 1e-5F) << "turning 90 degrees about y takes forward to right";
    EXPECT_NEAR(world.y, 2.0F, 1e-5F);
    EXPECT_NEAR(world.z, 3.0F, 1e-5F);

    // Moving under a new parent keeps the world pose.
    GameObject& other = GameObject::Create("other");
    other.GetTransform().SetPosition({-5, 0, 0});
    a.GetTransform().SetParent(&other.GetTransform());
    const Engine::Vector3 kept = a.GetTransform().Position();
    EXPECT_NEAR(kept.x, 3.0F, 1e-5F);
    EXPECT_NEAR(kept.z, 3.0F, 1e-5F);
}

TEST(EulerAngles, RoundTripInTheEnginesAxisOrder) {
    const std::vector<Engine::Vector3> cases = {{0, 0, 0},  {30, 0, 0},   {0, 45, 0},
                                                {0, 0, 60}, {10, 20, 30}, {80, 270, 15}};
    for (const Engine::Vector3& angles : cases) {
        const Engine::Vector3 back = Engine::QuaternionToEuler(Engine::EulerToQuaternion(angles));
        EXPECT_NEAR(back.x, angles.x, 1e-3F);
        EXPECT_NEAR(back.y, angles.y, 1e-3F);
        EXPECT_NEAR(back.z, angles.z, 1e-3F);
    }
    // z is applied first, then x, then y.
    const Engine::Quaternion q = Engine::EulerToQuaternion({90, 90, 0});
    const Engine::Vector3 up = q * Engine::Vector3(0, 1, 0);
    EXPECT_NEAR(up.x, 1.0F, 1e-5F);
}

TEST(Events, SubscriptionEndsWithItsOwnerAndRaisesInOrder) {
    Engine::Event<int> event;
    std::vector<int> seen;
    Engine::Subscription first = event.Subscribe([&](int v) { seen.push_back(v); });
    {
        Engine::Subscription second = event.Subscribe([&](int v) { seen.push_back(v * 10); });
        event.Raise(1);
    }
    event.Raise(2);
    EXPECT_THAT(seen, ElementsAre(1, 10, 2));

    // A callback that ends another subscription during the raise keeps it from being called.
    Engine::Subscription victim;
    Engine::Subscription killer = event.Subscribe([&](int) { victim.Reset(); });
    victim = event.Subscribe([&](int v) { seen.push_back(-v); });
    seen.clear();
    event.Raise(3);
    EXPECT_THAT(seen, ElementsAre(3));
}

} // namespace
