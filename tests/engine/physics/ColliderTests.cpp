// Collider shapes: sizes, centres and the transform's scale decide where a body comes to rest.
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConvexHull.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsTuning.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshBuilder.h"
#include "tests/engine/physics/PhysicsScene.h"
#include "tests/support/HeadlessApp.h"

#include <functional>

namespace {

using namespace Engine;

// The eight corners of an axis-aligned cube around the origin. Bits 0, 1 and 2 of the index choose
// the sign of x, y and z: corner 5 is binary 101, so it gives (+half, -half, +half).
std::vector<Vector3> CubeCloud(float half) {
    std::vector<Vector3> cloud;
    for (int corner = 0; corner < 8; ++corner) {
        cloud.emplace_back(corner & 1 ? half : -half, corner & 2 ? half : -half, corner & 4 ? half : -half);
    }
    return cloud;
}

// One row of the resting table. The colliders are added by a callback so that a row can set up one
// shape or several on the same object, and both scales are applied before it runs.
struct Rest {
    const char* name;
    std::function<void(GameObject&)> addColliders;
    Vector3 localScale;
    Vector3 parentScale;
    float restingHeight; // of the object's origin above the floor
};

class RestTest : public TestSupport::HeadlessAppTest, public ::testing::WithParamInterface<Rest> {};

// Drops one body from y = 4 and compares where its origin stops with the height worked out by hand
// from its shape and scales. The floor's top is at y = 0, so that height is simply the distance
// from the origin down to the lowest point of the scaled shape.
TEST_P(RestTest, ComesToRestAtTheHeightOfItsScaledShape) {
    PhysicsScene::BuildField();
    const Rest& rest = GetParam();
    GameObject& parent = GameObject::Create("Parent");
    parent.GetTransform().SetLocalScale(rest.parentScale);
    GameObject* body = nullptr;
    {
        // Components wake when this scope closes, with parent, scale and collider fields already
        // in place. The braces must therefore end before the first Step, or the body would not yet
        // take part.
        const World::BuildScope scope(World::Current());
        body = &GameObject::Create(rest.name);
        body->GetTransform().SetParent(&parent.GetTransform());
        body->GetTransform().SetPosition({0.5F, 4.0F, 1.0F});
        body->GetTransform().SetLocalScale(rest.localScale);
        rest.addColliders(*body);
        body->AddComponent<Rigidbody>();
    }
    Step(150);
    const Vector3 p = body->GetTransform().Position();
    EXPECT_NEAR(p.y, rest.restingHeight, 0.015F);
    // An unchanged x shows that the body came straight down and neither slid nor tipped over.
    EXPECT_NEAR(p.x, 0.5F, 0.01F);
    EXPECT_TRUE(body->GetComponent<Rigidbody>()->IsSleeping());
}

void UnitBox(GameObject& o) {
    o.AddComponent<BoxCollider>();
}

// Heights follow from half the scaled y extent, less any offset of the centre. TallBox is 2 high,
// so 1.0; a parent scaled by 3 makes the unit box 3 high, so 1.5; TallHull gives 0.4 * 3 = 1.2.
// StretchedSphere has a default radius of 0.5, and its largest axis of 2 makes that 1.0 although
// its y scale is 1.
INSTANTIATE_TEST_SUITE_P(
    Shapes, RestTest,
    ::testing::Values(Rest{"Box", UnitBox, Vector3(1.0F), Vector3(1.0F), 0.5F},
                      Rest{"TallBox", UnitBox, {1.0F, 2.0F, 1.0F}, Vector3(1.0F), 1.0F},
                      Rest{"BoxUnderScaledParent", UnitBox, Vector3(1.0F), {1.0F, 3.0F, 1.0F}, 1.5F},
                      Rest{"RaisedBox",
                           [](GameObject& o) {
                               // With the centre raised by 0.5, the underside of the unit box
                               // passes through the origin, so the object itself rests at 0.
                               o.AddComponent<BoxCollider>().SetCenter({0.0F, 0.5F, 0.0F});
                           },
                           Vector3(1.0F), Vector3(1.0F), 0.0F},
                      Rest{"FlatBox",
                           [](GameObject& o) {
                               o.AddComponent<BoxCollider>().SetSize({1.0F, 0.1F, 1.0F});
                           },
                           Vector3(1.0F), Vector3(1.0F), 0.05F},
                      // A sphere stays round and takes the largest axis.
                      Rest{"StretchedSphere",
                           [](GameObject& o) { o.AddComponent<SphereCollider>(); },
                           {2.0F, 1.0F, 1.0F},
                           Vector3(1.0F),
                           1.0F},
                      Rest{"Hull",
                           [](GameObject& o) { o.AddComponent<MeshCollider>().SetPoints(CubeCloud(0.4F)); },
                           Vector3(1.0F), Vector3(1.0F), 0.4F},
                      Rest{"TallHull",
                           [](GameObject& o) { o.AddComponent<MeshCollider>().SetPoints(CubeCloud(0.4F)); },
                           {1.0F, 3.0F, 1.0F},
                           Vector3(1.0F),
                           1.2F},
                      Rest{"RenderMesh",
                           [](GameObject& o) {
                               // The mesh is 0.5 high around its origin, which leaves 0.25 below
                               // it.
                               o.AddComponent<MeshCollider>().SetMesh(MeshBuilder::Box({0.8F, 0.5F, 0.8F}));
                           },
                           Vector3(1.0F), Vector3(1.0F), 0.25F},
                      Rest{"ThinHull",
                           [](GameObject& o) {
                               o.AddComponent<MeshCollider>().SetPoints(
                                   PhysicsScene::ItemCloud(PhysicsScene::ItemShape::Disc));
                           },
                           Vector3(1.0F), Vector3(1.0F), 0.06F},
                      Rest{"BoxAndHull",
                           [](GameObject& o) {
                               // Both colliders belong to one body, and the lower one decides. The
                               // hull reaches down to -0.2, the box to -0.5 - 0.5 = -1.0, so the
                               // origin rests at 1.0.
                               o.AddComponent<MeshCollider>().SetPoints(CubeCloud(0.2F));
                               o.AddComponent<BoxCollider>().SetCenter({0.0F, -0.5F, 0.0F});
                           },
                           Vector3(1.0F), Vector3(1.0F), 1.0F}),
    [](const ::testing::TestParamInfo<Rest>& info) { return std::string(info.param.name); });

TEST(ConvexHullTest, ReducesASmoothCloudToTheMostPointsAllowedOnItsSurface) {
    const std::vector<Vector3> sphere = PhysicsScene::ItemCloud(PhysicsScene::ItemShape::Sphere);
    // The cloud has 7 rings of 16 points and two poles, 114 in all; a sparse cloud would not put
    // the reduction to the test.
    ASSERT_GT(sphere.size(), 100U);
    const ConvexHull hull = ConvexHull::Compute(sphere, PhysicsTuning::MaxHullPoints, 0.0F, 0.0F);
    // Every one of the spread directions finds a corner of its own on a smooth surface.
    EXPECT_EQ(hull.points.size(), PhysicsTuning::MaxHullPoints);
    for (const Vector3& p : hull.points) {
        // The corners still lie at the sphere's radius of 0.4, so reducing the cloud has not
        // pulled them inward.
        EXPECT_NEAR(glm::length(p), 0.4F, 1e-3F);
    }
}

TEST(ConvexHullTest, ShrinksTheHullByTheMarginAndNoMoreThanThinPartsAllow) {
    // The scale is applied to the points before the margin is taken off: y reaches 0.5 * 2 = 1.0
    // and then loses the same margin as x. Shrinking first would double the margin along y.
    const ConvexHull cube = ConvexHull::ForCollision(CubeCloud(0.5F), {1.0F, 2.0F, 1.0F});
    EXPECT_FLOAT_EQ(cube.margin, PhysicsTuning::HullMargin);
    for (const Vector3& p : cube.points) {
        EXPECT_NEAR(std::abs(p.x), 0.5F - PhysicsTuning::HullMargin, 1e-4F);
        EXPECT_NEAR(std::abs(p.y), 1.0F - PhysicsTuning::HullMargin, 1e-4F);
    }
    // 0.12 thick: the shrink stops at 0.4 of the half thickness.
    const ConvexHull disc =
        ConvexHull::ForCollision(PhysicsScene::ItemCloud(PhysicsScene::ItemShape::Disc), Vector3(1.0F));
    EXPECT_NEAR(disc.margin, 0.4F * 0.06F, 1e-3F);
    EXPECT_LE(disc.points.size(), PhysicsTuning::MaxHullPoints);
}

// A hull landing flat on another hull's face: the contact patch found in the landing step holds it level
// while it rests, with one contact search per step from then on.
struct Stack {
    const char* name;
    std::vector<Vector3> cloud;
    // Full height along y. With two items stacked, the upper centre lies at one and a half times
    // this.
    float thickness;
};

class StackTest : public TestSupport::HeadlessAppTest, public ::testing::WithParamInterface<Stack> {};

TEST_P(StackTest, AHullDroppedFlatOntoAnotherRestsLevelOnItAndSleeps) {
    PhysicsScene::BuildField();
    const Stack& stack = GetParam();
    std::vector<GameObject*> items;
    // The lower item is created first, so items.back() is the one that ends up on top.
    for (const float height : {1.0F, 2.5F}) {
        const World::BuildScope scope(World::Current());
        GameObject& item = GameObject::Create(stack.name);
        item.GetTransform().SetPosition({0.0F, height, 0.0F});
        item.AddComponent<MeshCollider>().SetPoints(stack.cloud);
        item.AddComponent<Rigidbody>();
        items.push_back(&item);
    }
    Step(240);
    const Transform& top = items.back()->GetTransform();
    // One whole item plus half of the upper one: 1.2 for the cubes, 0.18 for the coins.
    EXPECT_NEAR(top.Position().y, 1.5F * stack.thickness, 0.02F);
    EXPECT_NEAR(top.Position().x, 0.0F, 0.02F);
    // Level: its up axis still points up.
    EXPECT_GT((top.Rotation() * Vector3(0.0F, 1.0F, 0.0F)).y, 0.999F);
    for (const GameObject* item : items) {
        EXPECT_TRUE(item->GetComponent<Rigidbody>()->IsSleeping()) << item->Name();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Hulls, StackTest,
    ::testing::Values(Stack{"Cube", CubeCloud(0.4F), 0.8F},
                      Stack{"Coin", PhysicsScene::ItemCloud(PhysicsScene::ItemShape::Disc), 0.12F}),
    [](const ::testing::TestParamInfo<Stack>& info) { return std::string(info.param.name); });

class StaticColliderTest : public TestSupport::HeadlessAppTest {};

// The shelf has a collider but no Rigidbody, and no Step runs between a change to its transform
// and the next ray, so the queries themselves have to see the new pose.
TEST_F(StaticColliderTest, FollowsItsTransformWhenMovedOrScaled) {
    GameObject& shelf = PhysicsScene::StaticBox("Shelf", {0.0F, 1.0F, 0.0F}, {1.0F, 0.2F, 1.0F});
    const Ray down{{3.0F, 10.0F, 0.0F}, {0.0F, -1.0F, 0.0F}};
    RaycastHit hit;
    // The shelf spans x from -0.5 to 0.5, so a ray at x = 3 passes it by, and no field is built
    // here for it to hit instead.
    EXPECT_FALSE(Physics::Raycast(down, hit));
    shelf.GetTransform().SetPosition({3.0F, 2.0F, 0.0F});
    ASSERT_TRUE(Physics::Raycast(down, hit));
    // Half of the 0.2 thickness above the centre at 2.0; scaled by 5 below, the half thickness
    // becomes 0.5 and the top 2.5.
    EXPECT_NEAR(hit.point.y, 2.1F, 1e-3F);
    shelf.GetTransform().SetLocalScale({1.0F, 5.0F, 1.0F});
    ASSERT_TRUE(Physics::Raycast(down, hit));
    EXPECT_NEAR(hit.point.y, 2.5F, 1e-3F);

    // A body dropped onto it lands on its new top.
    Rigidbody& crate = PhysicsScene::BoxBody({3.0F, 5.0F, 0.0F}, Vector3(0.5F));
    Step(90);
    // The shelf's top at 2.5 plus half of the 0.5 crate.
    EXPECT_NEAR(crate.GetTransform().Position().y, 2.75F, 0.02F);
}

} // namespace
