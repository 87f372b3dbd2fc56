// Bodies live and die with their components: nothing in the simulation outlives what owns it.
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/PhysicsScene.h"
#include "tests/support/HeadlessApp.h"

namespace {

using namespace Engine;

// Object counts are compared with a baseline taken once the empty field stands, so the tests hold
// however many objects the field itself contributes.
class LifetimeTest : public TestSupport::HeadlessAppTest {
protected:
    void SetUp() override {
        PhysicsScene::BuildField();
        fieldObjects = PhysicsWorld::Current().ObjectCount();
    }

    // Looks straight down from above the lid, whose top is at y = 15. The mask lets through only
    // the item layer, so lid and floor neither block the ray nor count as hits.
    [[nodiscard]] static bool HitAt(float x, float z, RaycastHit& hit) {
        return Physics::Raycast({{x, 20.0F, z}, {0.0F, -1.0F, 0.0F}}, 100.0F, 1 << PhysicsScene::ItemLayer,
                                hit);
    }

    int fieldObjects = 0;
};

TEST_F(LifetimeTest, DestroyingAnObjectTakesItsBodyOutOfTheSimulation) {
    Rigidbody& table = PhysicsScene::BoxBody({0.0F, 2.0F, 0.0F}, {2.0F, 0.2F, 2.0F}, "Table");
    // Kinematic, so the table hangs in the air and carries the cup: its top is at 2.1, and half a
    // cup more makes 2.35.
    table.SetIsKinematic(true);
    Rigidbody& cup = PhysicsScene::BoxBody({0.0F, 2.6F, 0.0F}, Vector3(0.5F), "Cup");
    // BoxBody does not set the item layer, and without it HitAt could not see the cup, so the miss
    // at the end would prove nothing.
    cup.GetGameObject().SetLayer(PhysicsScene::ItemLayer);
    Step(60);
    ASSERT_NEAR(cup.GetTransform().Position().y, 2.35F, 0.02F);
    ASSERT_EQ(PhysicsWorld::Current().ObjectCount(), fieldObjects + 2);

    Destroy(table.GetGameObject());
    Step();
    EXPECT_EQ(PhysicsWorld::Current().ObjectCount(), fieldObjects + 1);
    Step(90);
    EXPECT_NEAR(cup.GetTransform().Position().y, 0.25F, 0.02F) << "nothing holds the cup up any more";

    Destroy(cup.GetGameObject());
    Step();
    RaycastHit hit;
    EXPECT_FALSE(HitAt(0.0F, 0.0F, hit));
    EXPECT_EQ(PhysicsWorld::Current().ObjectCount(), fieldObjects);
}

TEST_F(LifetimeTest, ItemsDestroyedMidFallLeaveTheRestOfTheHeapIntact) {
    std::vector<Ref<Rigidbody>> items;
    for (Rigidbody* item : PhysicsScene::DropHeap(30)) {
        items.emplace_back(*item);
    }
    for (int frame = 0; frame < 120; ++frame) {
        // One item goes every fourth frame: item 0 in frame 0, item 29 in frame 116, so all 30 are
        // gone when the loop ends. The Ref is tested first, so an item that no longer exists is
        // skipped.
        if (frame % 4 == 0 && items[static_cast<std::size_t>(frame / 4)]) {
            Destroy(items[static_cast<std::size_t>(frame / 4)]->GetGameObject());
        }
        Step();
    }
    EXPECT_EQ(PhysicsWorld::Current().ObjectCount(), fieldObjects);
    RaycastHit hit;
    for (float x = -2.5F; x <= 2.5F; x += 0.5F) {
        for (float z = -2.5F; z <= 6.0F; z += 0.5F) {
            EXPECT_FALSE(HitAt(x, z, hit));
        }
    }
}

TEST_F(LifetimeTest, DestroyingTheColliderLeavesABodyThatFallsThroughEverything) {
    Rigidbody& crate = PhysicsScene::BoxBody({0.0F, 0.5F, 0.0F});
    Step(30);
    Destroy(*crate.GetComponent<BoxCollider>());
    Step(60);
    // The floor is 1 thick with its top at 0, so below -1 the origin has passed right through it.
    EXPECT_LT(crate.GetTransform().Position().y, -1.0F);
}

TEST_F(LifetimeTest, DeactivatingAnObjectRemovesItsBodyAndActivatingRestoresIt) {
    Rigidbody& crate = PhysicsScene::BoxBody({0.0F, 3.0F, 0.0F});
    crate.GetGameObject().SetActive(false);
    // Deactivating takes effect at once: the count is read without a Step in between, and so it is
    // after activating again.
    EXPECT_EQ(PhysicsWorld::Current().ObjectCount(), fieldObjects);
    Step(30);
    EXPECT_EQ(crate.GetTransform().Position(), Vector3(0.0F, 3.0F, 0.0F));
    crate.GetGameObject().SetActive(true);
    EXPECT_EQ(PhysicsWorld::Current().ObjectCount(), fieldObjects + 1);
    Step(90);
    EXPECT_NEAR(crate.GetTransform().Position().y, 0.5F, 0.02F);
}

// A fast body's step leaves its predictive contacts with the dispatcher until the next step. Destroyed with
// the body it was about to hit (as every item is when the game quits), the second one leaving must not look
// at the first one's freed body through them; the sanitizers see it.
TEST_F(LifetimeTest, BodiesDestroyedInTheFrameOfAFastApproachLeaveNoDanglingContact) {
    // Shutting down comes second because it resets the app, after which there is no world left for
    // another round.
    for (const bool shutDown : {false, true}) {
        SCOPED_TRACE(shutDown ? "the whole world at once" : "both in one frame");
        Rigidbody& target = PhysicsScene::BoxBody({0.0F, 2.0F, 0.0F}, {2.0F, 0.2F, 2.0F}, "Target");
        Rigidbody& bullet = PhysicsScene::BoxBody({0.0F, 2.8F, 0.0F}, Vector3(0.3F), "Bullet");
        Step();
        // The gap is 2.65 - 2.1 = 0.55, less than the whole unit this speed covers in one step.
        bullet.SetVelocity({0.0F, -60.0F, 0.0F});
        if (shutDown) {
            Step();
            app.reset();
            EXPECT_EQ(PhysicsWorld::TryCurrent(), nullptr);
            continue;
        }
        Destroy(bullet.GetGameObject());
        Destroy(target.GetGameObject());
        Step();
        EXPECT_EQ(PhysicsWorld::Current().ObjectCount(), fieldObjects);
    }
}

TEST_F(LifetimeTest, ShuttingDownWithLiveBodiesLeavesNothingBehind) {
    PhysicsScene::DropHeap(20);
    // After half a second, items dropped from as high as 9 are still on the move, so the world
    // goes down with active bodies.
    Step(30);
    app.reset();
    EXPECT_EQ(PhysicsWorld::TryCurrent(), nullptr);
}

} // namespace
