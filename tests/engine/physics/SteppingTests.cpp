// Fixed steps from scaled frame time: the count per frame, the carried remainder, the cap, the pause.
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/PhysicsScene.h"
#include "tests/support/HeadlessApp.h"

namespace {

using namespace Engine;

struct Pace {
    float timeScale;
    int frames;
    std::int64_t steps;
};

class SteppingTest : public TestSupport::HeadlessAppTest, public ::testing::WithParamInterface<Pace> {};

TEST_P(SteppingTest, TakesTheStepsScaledTimeMakesDue) {
    Time::SetTimeScale(GetParam().timeScale);
    Step(GetParam().frames);
    EXPECT_EQ(PhysicsWorld::Current().StepCount(), GetParam().steps);
}

// Headless frames last 1/60 s, one step each at time scale 1. Half speed steps every other frame; ten
// times the speed is capped at four steps a frame and the backlog is dropped.
INSTANTIATE_TEST_SUITE_P(Paces, SteppingTest,
                         ::testing::Values(Pace{1.0F, 10, 10}, Pace{0.0F, 10, 0}, Pace{0.5F, 10, 5},
                                           Pace{0.25F, 10, 2}, Pace{2.0F, 10, 20}, Pace{3.5F, 4, 14},
                                           Pace{10.0F, 3, 12}));

class PauseTest : public TestSupport::HeadlessAppTest {};

TEST_F(PauseTest, TimeScaleZeroFreezesTheWorldAndOneResumesIt) {
    PhysicsScene::BuildField();
    Rigidbody& crate = PhysicsScene::BoxBody({0.0F, 6.0F, 0.0F});
    Step(20);
    Time::SetTimeScale(0.0F);
    const Vector3 frozenAt = crate.GetTransform().Position();
    const Vector3 frozenVelocity = crate.Velocity();
    Step(60);
    EXPECT_EQ(crate.GetTransform().Position(), frozenAt);
    EXPECT_EQ(crate.Velocity(), frozenVelocity);

    Time::SetTimeScale(1.0F);
    Step();
    EXPECT_LT(crate.GetTransform().Position().y, frozenAt.y);
}

} // namespace
