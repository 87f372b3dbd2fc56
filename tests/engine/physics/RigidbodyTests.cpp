// A body's motion: forces, kinematic control, switching, teleports, gravity.
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsScene.h"
#include "tests/support/HeadlessApp.h"

namespace {

using namespace Engine;

class RigidbodyTest : public TestSupport::HeadlessAppTest {
protected:
    // The expected heights below count from a floor at y = 0: a unit crate at rest has its centre
    // at 0.5.
    void SetUp() override { PhysicsScene::BuildField(); }
};

TEST_F(RigidbodyTest, AKinematicBodyIsNotMovedByWhatLandsOnIt) {
    Rigidbody& platform = PhysicsScene::BoxBody({0.0F, 1.0F, 0.0F}, {3.0F, 0.2F, 3.0F}, "Platform");
    platform.SetIsKinematic(true);
    Rigidbody& crate = PhysicsScene::BoxBody({0.3F, 4.0F, 0.2F});
    crate.SetMass(50.0F);
    Step(120);
    // Compared exactly, without a tolerance: even a tiny push from the 50-unit mass landing on it
    // would fail the test.
    EXPECT_EQ(platform.GetTransform().Position(), Vector3(0.0F, 1.0F, 0.0F));
    EXPECT_EQ(platform.GetTransform().Rotation(), IdentityRotation());
    // The platform's top is at 1 + 0.1 = 1.1, and half the crate adds 0.5.
    EXPECT_NEAR(crate.GetTransform().Position().y, 1.6F, 0.02F);
}

TEST_F(RigidbodyTest, AKinematicBodyMovedByItsTransformPushesASleepingBody) {
    Rigidbody& crate = PhysicsScene::BoxBody({0.0F, 0.5F, 1.0F});
    Rigidbody& pusher = PhysicsScene::BoxBody({-2.0F, 0.5F, 1.0F}, {1.0F, 1.0F, 2.0F}, "Pusher");
    pusher.SetIsKinematic(true);
    Step(60);
    // The crate must really be asleep before the pusher starts, or the test would not show that
    // contact wakes it.
    ASSERT_TRUE(crate.IsSleeping());
    for (int frame = 0; frame < 90; ++frame) {
        Transform& t = pusher.GetTransform();
        // Each frame moves the pusher 2/60, so 90 frames carry its centre 3 units, from x = -2 to
        // 1. Only the transform is written; the physics has to turn that change into a push.
        t.SetPosition(t.Position() + Vector3(2.0F / 60.0F, 0.0F, 0.0F));
        Step();
    }
    // The pusher's front face went from x = -1.5 to 1.5: the crate is in front of it.
    EXPECT_EQ(pusher.GetTransform().Position().y, 0.5F);
    // With the front face at 1.5 and half a crate of 0.5, the crate's centre ends near 2; the
    // bound leaves 0.1 for contact slack.
    EXPECT_GT(crate.GetTransform().Position().x, 1.9F);
}

TEST_F(RigidbodyTest, SwitchingToKinematicHoldsTheBodyAndBackLetsItFallFromThere) {
    Rigidbody& crate = PhysicsScene::BoxBody({0.0F, 8.0F, 0.0F});
    // Half a second of falling takes the crate down about 1.2 units, so it is still in the air and
    // moving when the switch comes.
    Step(30);
    crate.SetIsKinematic(true);
    const Vector3 held = crate.GetTransform().Position();
    Step(30);
    EXPECT_EQ(crate.GetTransform().Position(), held);

    crate.SetIsKinematic(false);
    EXPECT_EQ(crate.GetTransform().Position(), held);
    // The speed gained before the hold must not come back. Were it kept, about 4.9 units per
    // second, the next half second would overshoot the expected fall by far more than the
    // tolerance.
    EXPECT_EQ(crate.Velocity(), Vector3(0.0F));
    // The expected drop is 0.5 * 9.81 * 0.25, about 1.23. Fixed steps need not follow the formula
    // exactly, hence the tolerance of 0.1.
    Step(30);
    // Free fall from rest for half a second.
    EXPECT_NEAR(crate.GetTransform().Position().y, held.y - 0.5F * 9.81F * 0.25F, 0.1F);
}

struct Push {
    bool torque;
    ForceMode mode;
    Vector3 amount;
    Vector3 velocityAfterOneStep; // linear, or angular for a torque
};

class PushTest : public RigidbodyTest, public ::testing::WithParamInterface<Push> {};

TEST_P(PushTest, ChangesVelocityAsItsModeSays) {
    Rigidbody& body = PhysicsScene::BoxBody({0.0F, 5.0F, 0.0F});
    body.SetMass(2.0F);
    // Gravity and both drags are switched off so that the push is the only thing that changes the
    // velocity.
    body.SetUseGravity(false);
    body.SetDrag(0.0F);
    body.SetAngularDrag(0.0F);
    const Push& push = GetParam();
    if (push.torque) {
        body.AddTorque(push.amount, push.mode);
    } else {
        body.AddForce(push.amount, push.mode);
    }
    // The velocity is read after exactly one step, since a force needs a step to act: 120 / 2 / 60
    // = 1. The impulse gives 3 / 2 = 1.5 whatever the step's length.
    Step();
    const Vector3 velocity = push.torque ? body.AngularVelocity() : body.Velocity();
    // The length of the difference covers all three axes at once, so a push that leaks into
    // another axis fails too.
    EXPECT_NEAR(glm::length(velocity - push.velocityAfterOneStep), 0.0F, 1e-3F);
}

// Mass 2: a force acts for one step of 1/60 s, an impulse divides by the mass, a velocity change does not.
INSTANTIATE_TEST_SUITE_P(
    Modes, PushTest,
    ::testing::Values(Push{false, ForceMode::Force, {120.0F, 0.0F, 0.0F}, {1.0F, 0.0F, 0.0F}},
                      Push{false, ForceMode::Impulse, {0.0F, 0.0F, 3.0F}, {0.0F, 0.0F, 1.5F}},
                      Push{false, ForceMode::VelocityChange, {0.0F, 2.0F, 0.0F}, {0.0F, 2.0F, 0.0F}},
                      Push{true, ForceMode::VelocityChange, {0.0F, 3.0F, 0.0F}, {0.0F, 3.0F, 0.0F}}));

TEST_F(RigidbodyTest, ATeleportedBodyMovesThereAndFallsFromThere) {
    Rigidbody& crate = PhysicsScene::BoxBody({0.0F, 0.5F, 0.0F});
    Step(60);
    ASSERT_TRUE(crate.IsSleeping());
    crate.GetTransform().SetPosition({2.0F, 3.0F, 4.0F});
    // Seen by rays at once, before any step.
    RaycastHit hit;
    // The ray goes down at the new x and z, where the crate is found only if the query sees the
    // moved transform.
    ASSERT_TRUE(
        Physics::Raycast({{2.0F, 10.0F, 4.0F}, {0.0F, -1.0F, 0.0F}}, 100.0F, Physics::AllLayers, hit));
    EXPECT_EQ(hit.rigidbody, &crate);
    Step();
    // The move has to wake the body, otherwise it would hang asleep at y = 3.
    EXPECT_FALSE(crate.IsSleeping());
    EXPECT_NEAR(crate.GetTransform().Position().x, 2.0F, 1e-4F);
    EXPECT_LT(crate.GetTransform().Position().y, 3.0F);
    // Falling 2.5 units takes about 0.7 s, or 43 steps; the rest is time to settle.
    Step(120);
    EXPECT_NEAR(crate.GetTransform().Position().y, 0.5F, 0.02F);
    EXPECT_NEAR(crate.GetTransform().Position().z, 4.0F, 1e-3F);
}

TEST_F(RigidbodyTest, GravityCanBeTurnedOffPerBodyAndChangedForAll) {
    Rigidbody& floating = PhysicsScene::BoxBody({-2.0F, 5.0F, 0.0F});
    floating.SetUseGravity(false);
    Rigidbody& resting = PhysicsScene::BoxBody({2.0F, 0.5F, 0.0F});
    Step(60);
    EXPECT_EQ(floating.GetTransform().Position(), Vector3(-2.0F, 5.0F, 0.0F));
    ASSERT_TRUE(resting.IsSleeping());

    // Even a sleeping body feels new gravity.
    Physics::SetGravity({0.0F, 9.81F, 0.0F});
    Step(30);
    // Gravity now points up: half a second lifts the crate about 1.2 units from 0.5, well past 1.
    EXPECT_GT(resting.GetTransform().Position().y, 1.0F);
    EXPECT_EQ(floating.GetTransform().Position(), Vector3(-2.0F, 5.0F, 0.0F));
}

TEST_F(RigidbodyTest, WithoutItsBodyAColliderStandsStillAndWithItAgainFalls) {
    Rigidbody& crate = PhysicsScene::BoxBody({0.0F, 4.0F, 0.0F});
    // Only the Rigidbody component is disabled. Its collider stays in the world, so the ray below
    // still finds the object but reports no body for it.
    crate.SetEnabled(false);
    Step(30);
    EXPECT_EQ(crate.GetTransform().Position(), Vector3(0.0F, 4.0F, 0.0F));
    RaycastHit hit;
    ASSERT_TRUE(
        Physics::Raycast({{0.0F, 10.0F, 0.0F}, {0.0F, -1.0F, 0.0F}}, 100.0F, Physics::AllLayers, hit));
    EXPECT_EQ(hit.gameObject, &crate.GetGameObject());
    EXPECT_EQ(hit.rigidbody, nullptr);

    crate.SetEnabled(true);
    Step(90);
    EXPECT_NEAR(crate.GetTransform().Position().y, 0.5F, 0.02F);
}

TEST_F(RigidbodyTest, SleepStopsABodyUntilItIsWoken) {
    Rigidbody& floating = PhysicsScene::BoxBody({0.0F, 5.0F, 0.0F});
    floating.SetUseGravity(false);
    // Set before Sleep, so an awake body would drift 10/60, about 0.17, during the ten steps that
    // follow.
    floating.SetVelocity({1.0F, 0.0F, 0.0F});
    floating.Sleep();
    Step(10);
    EXPECT_TRUE(floating.IsSleeping());
    EXPECT_EQ(floating.GetTransform().Position(), Vector3(0.0F, 5.0F, 0.0F));
    floating.WakeUp();
    // The velocity is given again, so the distance below does not depend on what Sleep did with
    // the first one: 1 unit per second for 30 steps is 0.5.
    floating.SetVelocity({1.0F, 0.0F, 0.0F});
    Step(30);
    EXPECT_NEAR(floating.GetTransform().Position().x, 0.5F, 0.01F);
}

} // namespace
