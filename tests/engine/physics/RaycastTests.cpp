// Picking items with a ray: the nearest hit on the layers asked for, with its point, normal and owner.
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsScene.h"
#include "tests/support/HeadlessApp.h"

namespace {

using namespace Engine;

// Layer masks carry one bit per layer, so layer 8 becomes 1 << 8 = 256.
constexpr int ItemMask = 1 << PhysicsScene::ItemLayer;
// The direction has length 1, so hit distances read directly as world units below y = 10.
const Ray Down{{0.0F, 10.0F, 0.0F}, {0.0F, -1.0F, 0.0F}};

class RaycastTest : public TestSupport::HeadlessAppTest {
protected:
    // A field, an item on layer 8 resting at the origin, and above it a nearer body on layer 0.
    RaycastTest() {
        PhysicsScene::BuildField();
        // A unit cube centred at y = 0.5 has its top face at y = 1, which the point and distance
        // checks rely on.
        Rigidbody& item = PhysicsScene::BoxBody({0.0F, 0.5F, 0.0F}, Vector3(1.0F), "Item");
        item.GetGameObject().SetLayer(PhysicsScene::ItemLayer);
        // Centred at y = 3 and 0.2 thick, its top is at 3.1, so a downward ray meets it before the
        // item unless the mask leaves layer 0 out.
        Rigidbody& blocker = PhysicsScene::BoxBody({0.0F, 3.0F, 0.0F}, {2.0F, 0.2F, 2.0F}, "Blocker");
        blocker.SetIsKinematic(true);
    }
};

TEST_F(RaycastTest, HitsTheItemWithItsPointNormalDistanceAndOwner) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Down, 100.0F, ItemMask, hit));
    ASSERT_NE(hit.gameObject, nullptr);
    EXPECT_EQ(hit.gameObject->Name(), "Item");
    EXPECT_EQ(hit.rigidbody, hit.gameObject->GetComponent<Rigidbody>());
    EXPECT_EQ(hit.collider, hit.gameObject->GetComponent<BoxCollider>());
    // The top face is at 0.5 + 0.5 = 1, and 10 - 1 gives the distance of 9.
    EXPECT_NEAR(hit.point.y, 1.0F, 1e-3F);
    EXPECT_NEAR(hit.distance, 9.0F, 1e-3F);
    EXPECT_NEAR(hit.normal.y, 1.0F, 1e-3F);
}

struct MaskCase {
    int layerMask;
    const char* expected; // null: no hit
};

class RaycastMaskTest : public RaycastTest, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(RaycastMaskTest, ReturnsTheNearestHitOnTheMaskedLayersOnly) {
    RaycastHit hit;
    const bool found = Physics::Raycast(Down, 100.0F, GetParam().layerMask, hit);
    // A case without an expected name ends here, because after a miss there is no owner in the hit
    // to compare.
    if (!GetParam().expected) {
        EXPECT_FALSE(found);
        return;
    }
    ASSERT_TRUE(found);
    EXPECT_EQ(hit.gameObject->Name(), GetParam().expected);
}

// The blocker and the floor are on layer 0; the item is on layer 8, below the blocker.
INSTANTIATE_TEST_SUITE_P(Masks, RaycastMaskTest,
                         ::testing::Values(MaskCase{ItemMask, "Item"}, MaskCase{1, "Blocker"},
                                           MaskCase{Physics::AllLayers, "Blocker"},
                                           MaskCase{ItemMask | (1 << 3), "Item"}, MaskCase{1 << 3, nullptr},
                                           MaskCase{0, nullptr}));

TEST_F(RaycastTest, StopsAtMaxDistance) {
    RaycastHit hit;
    // The item's top is 9 units from the ray's start: 8.9 ends just above it and 9.1 reaches just
    // inside.
    EXPECT_FALSE(Physics::Raycast(Down, 8.9F, ItemMask, hit));
    EXPECT_TRUE(Physics::Raycast(Down, 9.1F, ItemMask, hit));
}

TEST_F(RaycastTest, MissesBesideTheItem) {
    RaycastHit hit;
    // The item reaches x = 0.5, so x = 0.6 passes 0.1 beside it. The blocker does span this x, but
    // the mask excludes its layer.
    EXPECT_FALSE(Physics::Raycast({{0.6F, 10.0F, 0.0F}, {0.0F, -1.0F, 0.0F}}, 100.0F, ItemMask, hit));
}

TEST_F(RaycastTest, AConvexHullItemIsHitOnItsSurface) {
    GameObject& disc =
        PhysicsScene::Item({PhysicsScene::ItemShape::Disc, {2.0F, 0.06F, 2.0F}, IdentityRotation()});
    disc.GetComponent<Rigidbody>()->SetIsKinematic(true);
    RaycastHit hit;
    // At x = 2, z = 2 the ray is clear of the fixture's item and blocker, which reach only 0.5 and
    // 1 from the axis. The disc's centre is at y = 0.06, so a top at 0.12 means a half height of
    // 0.06.
    ASSERT_TRUE(Physics::Raycast({{2.0F, 10.0F, 2.0F}, {0.0F, -1.0F, 0.0F}}, 100.0F, ItemMask, hit));
    EXPECT_EQ(hit.gameObject, &disc);
    EXPECT_NEAR(hit.point.y, 0.12F, 2e-3F);
}

TEST_F(RaycastTest, NamesThePartOfABodyMadeOfSeveralColliders) {
    GameObject& dumbbell = GameObject::Create("Dumbbell");
    dumbbell.SetLayer(PhysicsScene::ItemLayer);
    dumbbell.GetTransform().SetPosition({-2.0F, 2.0F, 4.0F});
    // The centres are local offsets from x = -2, so the sphere sits at x = -2.5 and the box at x =
    // -1.5. Both tops are at 2 + 0.3 = 2.3, so the height cannot tell the parts apart and only the
    // collider pointer does.
    auto& left = dumbbell.AddComponent<SphereCollider>();
    left.SetCenter({-0.5F, 0.0F, 0.0F});
    left.SetRadius(0.3F);
    auto& right = dumbbell.AddComponent<BoxCollider>();
    right.SetCenter({0.5F, 0.0F, 0.0F});
    right.SetSize(Vector3(0.6F));
    dumbbell.AddComponent<Rigidbody>().SetIsKinematic(true);

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({{-2.5F, 10.0F, 4.0F}, {0.0F, -1.0F, 0.0F}}, 100.0F, ItemMask, hit));
    EXPECT_EQ(hit.collider, &left);
    EXPECT_NEAR(hit.point.y, 2.3F, 1e-3F);
    ASSERT_TRUE(Physics::Raycast({{-1.5F, 10.0F, 4.0F}, {0.0F, -1.0F, 0.0F}}, 100.0F, ItemMask, hit));
    EXPECT_EQ(hit.collider, &right);
    EXPECT_NEAR(hit.point.y, 2.3F, 1e-3F);
}

} // namespace
