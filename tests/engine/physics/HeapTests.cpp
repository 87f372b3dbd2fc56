// A heap of items dropped onto the field: it stays inside, settles and sleeps, and nothing tunnels out.
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/PhysicsScene.h"
#include "tests/support/HeadlessApp.h"

#include <ostream>
#include <string>
#include <utility>

namespace {

using namespace Engine;

class HeapTest : public TestSupport::HeadlessAppTest {
protected:
    void SetUp() override { PhysicsScene::BuildField(); }
};

TEST_F(HeapTest, SixtyItemsRestInsideTheFieldAndSleepWithinFiveSeconds) {
    const std::vector<Rigidbody*> items = PhysicsScene::DropHeap(60);
    Step(300);
    for (const Rigidbody* item : items) {
        const Vector3 p = item->GetTransform().Position();
        EXPECT_TRUE(PhysicsScene::InsideField(p)) << p.x << ", " << p.y << ", " << p.z;
        EXPECT_LT(p.y, 3.0F) << "a heap one or two items deep";
        EXPECT_TRUE(item->IsSleeping());
    }
    // Asleep means still: not a single coordinate changes any more.
    std::vector<std::pair<Vector3, Quaternion>> rested;
    for (const Rigidbody* item : items) {
        rested.emplace_back(item->GetTransform().Position(), item->GetTransform().Rotation());
    }
    Step(60);
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i]->GetTransform().Position(), rested[i].first);
        EXPECT_EQ(items[i]->GetTransform().Rotation(), rested[i].second);
    }
}

TEST_F(HeapTest, AnImpulseWakesASleepingItemWhichThenSettlesAgain) {
    const std::vector<Rigidbody*> items = PhysicsScene::DropHeap(60);
    Step(300);
    Rigidbody& tapped = *items[10];
    ASSERT_TRUE(tapped.IsSleeping());
    const Vector3 before = tapped.GetTransform().Position();

    tapped.AddForce({0.0F, 6.0F, 0.0F}, ForceMode::Impulse);
    EXPECT_FALSE(tapped.IsSleeping());
    Step(5);
    EXPECT_GT(tapped.GetTransform().Position().y, before.y + 0.2F);
    Step(300);
    EXPECT_TRUE(tapped.IsSleeping());
    EXPECT_TRUE(PhysicsScene::InsideField(tapped.GetTransform().Position()));
}

// An item taken out of the heap, however it leaves, leaves nothing hanging in the air: what rested on it
// wakes and falls.
TEST_F(HeapTest, WhatRestedOnAnItemFallsWhenTheItemLeaves) {
    struct Way {
        const char* name;
        void (*leave)(Rigidbody& item);
    };
    const Way ways[] = {
        {"made kinematic and moved away",
         [](Rigidbody& item) {
             item.SetIsKinematic(true);
             item.GetTransform().SetPosition({0.0F, 30.0F, 0.0F});
         }},
        {"its collider switched off",
         [](Rigidbody& item) { item.GetComponent<MeshCollider>()->SetEnabled(false); }},
        {"destroyed", [](Rigidbody& item) { Destroy(item.GetGameObject()); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        const PhysicsScene::Drop lower{PhysicsScene::ItemShape::Box, {0.0F, 0.5F, 1.0F}, IdentityRotation()};
        const PhysicsScene::Drop upper{PhysicsScene::ItemShape::Box, {0.0F, 1.5F, 1.0F}, IdentityRotation()};
        Rigidbody& below = *PhysicsScene::Item(lower).GetComponent<Rigidbody>();
        Rigidbody& above = *PhysicsScene::Item(upper).GetComponent<Rigidbody>();
        const Ref<GameObject> belowObject = below.GetGameObject();
        Step(300);
        ASSERT_TRUE(above.IsSleeping());
        const float restingHeight = above.GetTransform().Position().y;
        ASSERT_GT(restingHeight, below.GetTransform().Position().y + 0.3F)
            << "the upper item rests on the lower";

        way.leave(below);
        Step(120);
        EXPECT_LT(above.GetTransform().Position().y, restingHeight - 0.3F) << "the upper item fell";
        Destroy(above.GetGameObject());
        if (belowObject) {
            Destroy(*belowObject);
        }
        Step();
    }
}

// Fast small bodies thrown at the floor and the walls: continuous collision detection keeps them in.
struct Throw {
    PhysicsScene::ItemShape shape;
    Vector3 velocity;
    friend void PrintTo(const Throw& t, std::ostream* out) {
        *out << "shape " << static_cast<int>(t.shape) << " at (" << t.velocity.x << ", " << t.velocity.y
             << ", " << t.velocity.z << ")";
    }
};

class ThrowTest : public HeapTest, public ::testing::WithParamInterface<Throw> {};

TEST_P(ThrowTest, NothingTunnelsThroughFloorOrWalls) {
    const Throw& thrown = GetParam();
    Rigidbody& item = *PhysicsScene::Item({thrown.shape, {0.0F, 4.0F, 1.75F}, IdentityRotation()})
                           .GetComponent<Rigidbody>();
    item.SetVelocity(thrown.velocity);
    for (int frame = 0; frame < 240; ++frame) {
        Step();
        const Vector3 p = item.GetTransform().Position();
        ASSERT_TRUE(PhysicsScene::InsideField(p))
            << "frame " << frame << ": " << p.x << ", " << p.y << ", " << p.z;
    }
}

// Speeds of 60 to 150 units per second: one to two and a half units per step, more than a wall is thick.
INSTANTIATE_TEST_SUITE_P(Throws, ThrowTest,
                         ::testing::Values(Throw{PhysicsScene::ItemShape::Disc, {0.0F, -150.0F, 0.0F}},
                                           Throw{PhysicsScene::ItemShape::Sphere, {0.0F, -90.0F, 0.0F}},
                                           Throw{PhysicsScene::ItemShape::Disc, {120.0F, 0.0F, 0.0F}},
                                           Throw{PhysicsScene::ItemShape::Capsule, {-100.0F, 0.0F, 0.0F}},
                                           Throw{PhysicsScene::ItemShape::Box, {0.0F, 0.0F, 150.0F}},
                                           Throw{PhysicsScene::ItemShape::Sphere, {0.0F, 60.0F, -120.0F}}),
                         [](const ::testing::TestParamInfo<Throw>& info) {
                             return "Throw" + std::to_string(info.index);
                         });

// A crowd touching the floor in more pairs at once than the world keeps contacts for in advance: the pairs
// beyond are allocated on their own and hold just the same, so every box stands on the floor.
using CrowdTest = TestSupport::HeadlessAppTest;

TEST_F(CrowdTest, MoreTouchingPairsThanThePooledContactsStillHold) {
    constexpr int Side = 27; // 729 pairs, beyond the 512 kept in advance
    constexpr float Spacing = 2.0F;
    constexpr float Span = Side * Spacing;
    PhysicsScene::StaticBox("Floor", {0.0F, -0.5F, 0.0F}, {Span + 2.0F, 1.0F, Span + 2.0F});
    std::vector<Rigidbody*> boxes;
    for (int i = 0; i < Side * Side; ++i) {
        const float x = (static_cast<float>(i % Side) - Side / 2.0F) * Spacing;
        const float z = (static_cast<float>(i / Side) - Side / 2.0F) * Spacing;
        boxes.push_back(&PhysicsScene::BoxBody({x, 0.6F, z}));
    }
    Step(60);
    for (const Rigidbody* box : boxes) {
        const float y = box->GetTransform().Position().y;
        ASSERT_NEAR(y, 0.5F, 0.05F) << "a box sank into the floor or fell through it";
    }
}

} // namespace
