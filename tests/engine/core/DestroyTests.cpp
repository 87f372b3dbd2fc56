/*
 * Checks what happens when OnDestroy hooks rearrange the hierarchy while a subtree is being
 * destroyed. Each test builds a small tree of components that write to one shared journal, gives
 * some of them a hook, destroys an object and steps the frame, since the hooks run inside that
 * step. What counts is where an object sits once the hooks have run: under the dying subtree it
 * goes too, moved out it stays. Weak references taken beforehand tell which objects are left.
 */
#include "engine/core/World.h"
#include "tests/support/HeadlessApp.h"

#include <functional>
#include <gmock/gmock.h>
#include <string>
#include <vector>

namespace {

using Engine::Component;
using Engine::GameObject;
using Engine::Ref;
using Engine::Transform;
using testing::Contains;
using testing::ElementsAre;
using testing::Not;

// Notes its life-cycle calls; runs a hook of the test's choosing in OnDestroy.
class Hooked : public Component {
public:
    // The journal is borrowed, so it has to outlive the component, which writes to it even while
    // being destroyed.
    Hooked(std::vector<std::string>* journal, std::string name) : _journal(journal), _name(std::move(name)) {}

    std::function<void()> onDestroy;
    int updates = 0;

protected:
    void OnEnable() override { _journal->push_back(_name + ".OnEnable"); }
    void Update() override { ++updates; }
    void OnDisable() override { _journal->push_back(_name + ".OnDisable"); }
    void OnDestroy() override {
        // Noted before the hook runs, so the entry comes ahead of whatever the hook itself causes
        // to be noted.
        _journal->push_back(_name + ".OnDestroy");
        if (onDestroy) {
            onDestroy();
        }
    }

private:
    std::vector<std::string>* _journal;
    std::string _name;
};

class Destroying : public TestSupport::HeadlessAppTest {
protected:
    // Uses one name for the object and its journal entries, so a test can look for
    // "child.OnDestroy". Without a parent the object stays a root.
    Hooked& Make(const std::string& name, Hooked* parent = nullptr) {
        GameObject& object = GameObject::Create(name);
        if (parent) {
            object.GetTransform().SetParent(&parent->GetTransform());
        }
        return object.AddComponent<Hooked>(&journal, name);
    }

    std::vector<std::string> journal;
};

TEST_F(Destroying, AChildMadeUnderTheDyingParentInOnDestroyDiesWithIt) {
    Hooked& survivor = Make("survivor");
    Hooked& parent = Make("parent");
    Hooked& child = Make("child", &parent);
    // Declared out here because the hooks capture them by reference and fill them in later, during
    // the step.
    Ref<Hooked> late;
    Ref<Hooked> later;
    // Made in one hook, parented in the next, and making another in its own: all under the dying parent.
    parent.onDestroy = [&] { late = Make("late"); };
    // Relies on the parent's hook having run first: until then late refers to nothing.
    child.onDestroy = [&] {
        late->GetTransform().SetParent(&parent.GetTransform());
        late->onDestroy = [&] { later = Make("later", late.Get()); };
    };
    const Ref<Hooked> parentRef(parent);
    Engine::Destroy(parent.GetGameObject());
    Step();
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(late) << "made under the dying subtree, so destroyed with it";
    EXPECT_FALSE(later);
    EXPECT_THAT(journal, Contains("late.OnDestroy")) << "with its hooks, like any other object";
    EXPECT_THAT(journal, Contains("later.OnDestroy"));
    Step(2);
    // One update in the step that destroys, two more after it.
    EXPECT_EQ(survivor.updates, 3);
    EXPECT_EQ(World().ObjectCount(), 1U);
}

TEST_F(Destroying, AChildMovedToASurvivorInOnDestroyStaysWithTheSurvivor) {
    Hooked& survivor = Make("survivor");
    Hooked& parent = Make("parent");
    Hooked& moved = Make("moved", &parent);
    Hooked& grandchild = Make("grandchild", &moved);
    // The grandchild is not touched here; it gets out because it hangs under the moved object.
    parent.onDestroy = [&] { moved.GetTransform().SetParent(&survivor.GetTransform()); };
    const Ref<Hooked> movedRef(moved);
    const Ref<Hooked> grandchildRef(grandchild);
    Engine::Destroy(parent.GetGameObject());
    Step();
    // Asserted rather than expected, because the lines below use the plain references, which are
    // good only while the objects live.
    ASSERT_TRUE(movedRef);
    ASSERT_TRUE(grandchildRef);
    ASSERT_EQ(survivor.GetTransform().ChildCount(), 1U);
    EXPECT_EQ(&survivor.GetTransform().GetChild(0), &moved.GetTransform());
    EXPECT_THAT(journal, Not(Contains("moved.OnDestroy")));
    EXPECT_FALSE(moved.GetGameObject().IsDestroyPending());
    EXPECT_TRUE(moved.IsActiveAndEnabled()) << "it lives on as before";
    EXPECT_TRUE(grandchild.IsActiveAndEnabled());
    Step(2);
    EXPECT_EQ(moved.updates, 3) << "one update before the destroy, two after";
    // Having once escaped must not exempt the moved object from a later destroy, so all three
    // objects go and the count ends at 0.
    Engine::Destroy(survivor.GetGameObject());
    Step();
    EXPECT_FALSE(movedRef) << "and goes with the survivor";
    EXPECT_EQ(World().ObjectCount(), 0U);
}

TEST_F(Destroying, AnObjectLeftUnderADestroyedOneLivesOnAsARootWithItsOwnPose) {
    Hooked& survivor = Make("survivor");
    survivor.GetTransform().SetPosition({10, 0, 0});
    Hooked& parent = Make("parent");
    Hooked& dying = Make("dying", &parent);
    Ref<Hooked> left;
    // The dying object leaves the dying subtree in its own hook and makes a child there: nothing destroys
    // that child, so it stays when its parent goes.
    dying.onDestroy = [&] {
        // Passing false keeps the local pose. That is still the origin, so the object now stands
        // at the survivor's (10, 0, 0).
        dying.GetTransform().SetParent(&survivor.GetTransform(), false);
        left = Make("left", &dying);
        left->GetTransform().SetLocalPosition({1, 2, 3});
        // Still a child at this point: (10, 0, 0) plus the local (1, 2, 3) gives (11, 2, 3).
        EXPECT_EQ(left->GetTransform().TransformPoint({0, 0, 0}), Engine::Vector3(11, 2, 3));
    };
    Engine::Destroy(parent.GetGameObject());
    Step();
    ASSERT_TRUE(left);
    EXPECT_EQ(left->GetTransform().Parent(), nullptr);
    // With no parent left, the local position (1, 2, 3) is the world position too.
    EXPECT_EQ(left->GetTransform().TransformPoint({0, 0, 0}), Engine::Vector3(1, 2, 3))
        << "not where its parent had it";
    EXPECT_EQ(survivor.GetTransform().ChildCount(), 0U);
}

} // namespace
