/*
 * Tests the ready-made tweens for position, rotation, scale and punches, and the general tweens
 * that work through a getter and a setter. The object hangs below a moved parent, so mixing up
 * world and local space changes the result. A table runs each tween to its end and checks the
 * value reached; the other tests look at the way there, at completion callbacks and at destroyed
 * targets. As a frame is 1/60 s, 30 steps cover the 0.5 s most tweens last.
 */
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/tween/TweenTestSupport.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace {

using Engine::Color;
using Engine::Quaternion;
using Engine::Transform;
using Engine::Vector3;
using TweenTesting::TweenTest;

void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4F);
    EXPECT_NEAR(actual.y, expected.y, 1e-4F);
    EXPECT_NEAR(actual.z, expected.z, 1e-4F);
}

// A quaternion and its negative are the same rotation, hence the absolute value. For unit
// quaternions the dot product is the cosine of half the angle between them, so this tolerance lets
// through about half a degree.
void ExpectSameRotation(const Quaternion& actual, const Quaternion& expected) {
    EXPECT_NEAR(std::abs(glm::dot(actual, expected)), 1.0F, 1e-5F);
}

// The parent sits at x = 10 to separate world from local positions. The object's own coordinates
// all differ, so a tween that touches the wrong axis shows up.
class TransformTweenTest : public TweenTest {
protected:
    TransformTweenTest() {
        parent.SetLocalPosition({10.0F, 0.0F, 0.0F});
        transform.SetParent(&parent, false);
        transform.SetLocalPosition({1.0F, 7.0F, 8.0F});
    }
    Transform& parent = World().CreateGameObject("parent").GetTransform();
    Transform& transform = World().CreateGameObject("tweened").GetTransform();
};

// The rows share one object, so the loop resets what they change before each start. Every tween
// has to finish within the 30 steps, or the active count at the end of the row is not zero.
TEST_F(TransformTweenTest, EachReadyMadeTweenEndsOnItsValueAndLeavesTheRestAlone) {
    const struct {
        std::string name;
        std::function<void(Transform&)> start; // tweens lasting 0.5 s at most
        std::function<void(const Transform&)> check;
    } rows[] = {
        {"DOMove",
         [](Transform& t) {
             DOMove(t, {1.0F, 2.0F, 3.0F}, 0.5F);
         },
         [](const Transform& t) {
             ExpectNear(t.Position(), {1.0F, 2.0F, 3.0F});
             // The parent is at x = 10 and not turned, so world x = 1 means local x = 1 - 10 = -9.
             ExpectNear(t.LocalPosition(), {-9.0F, 2.0F, 3.0F});
         }},
        {"DOLocalMove",
         [](Transform& t) {
             DOLocalMove(t, {1.0F, 2.0F, 3.0F}, 0.5F);
         },
         [](const Transform& t) { EXPECT_EQ(t.LocalPosition(), Vector3(1.0F, 2.0F, 3.0F)); }},
        {"DOLocalMoveX and DOLocalMoveY at once",
         [](Transform& t) {
             // Two tweens on one position must not overwrite each other's axis, even after the
             // shorter one has ended. z keeps its 8.
             DOLocalMoveX(t, 5.0F, 0.5F);
             DOLocalMoveY(t, 6.0F, 0.25F);
         },
         [](const Transform& t) { EXPECT_EQ(t.LocalPosition(), Vector3(5.0F, 6.0F, 8.0F)); }},
        {"DOScale uniform", [](Transform& t) { DOScale(t, 2.0F, 0.5F); },
         [](const Transform& t) { EXPECT_EQ(t.LocalScale(), Vector3(2.0F)); }},
        {"DOScale",
         [](Transform& t) {
             DOScale(t, {1.0F, 2.0F, 3.0F}, 0.5F);
         },
         [](const Transform& t) { EXPECT_EQ(t.LocalScale(), Vector3(1.0F, 2.0F, 3.0F)); }},
        {"DORotate",
         [](Transform& t) {
             // With the parent turned by 30 degrees, a world angle of 90 needs a local one of 60.
             // The turned parent is why the loop also resets the parent's rotation.
             t.GetTransform().Parent()->SetLocalEulerAngles({0.0F, 30.0F, 0.0F});
             DORotate(t, {0.0F, 90.0F, 0.0F}, 0.5F);
         },
         [](const Transform& t) {
             ExpectSameRotation(t.Rotation(), Engine::EulerToQuaternion({0.0F, 90.0F, 0.0F}));
             ExpectSameRotation(t.LocalRotation(), Engine::EulerToQuaternion({0.0F, 60.0F, 0.0F}));
         }},
        {"DOLocalRotate",
         [](Transform& t) {
             DOLocalRotate(t, {20.0F, 0.0F, 170.0F}, 0.5F);
         },
         [](const Transform& t) {
             ExpectSameRotation(t.LocalRotation(), Engine::EulerToQuaternion({20.0F, 0.0F, 170.0F}));
         }},
        {"DOPunchPosition",
         [](Transform& t) {
             // A punch has no end value of its own: it must come back exactly to the starting
             // position.
             DOPunchPosition(t, {0.0F, 3.0F, 0.0F}, 0.5F);
         },
         [](const Transform& t) { EXPECT_EQ(t.LocalPosition(), Vector3(1.0F, 7.0F, 8.0F)); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        transform.SetLocalPosition({1.0F, 7.0F, 8.0F});
        transform.SetLocalScale(Vector3(1.0F));
        transform.SetLocalRotation(Engine::IdentityRotation());
        parent.SetLocalRotation(Engine::IdentityRotation());
        row.start(transform);
        Step(30);
        row.check(transform);
        // Finished tweens must be gone, so that none carries over into the next row.
        EXPECT_EQ(app->GetTweens().ActiveCount(), 0U);
    }
}

// From 350 to 10 degrees the short way is 20 degrees through 0, so halfway the object is
// unrotated. The long way would be at 180 there.
TEST_F(TransformTweenTest, RotationTurnsTheShortWayRound) {
    transform.SetLocalEulerAngles({0.0F, 350.0F, 0.0F});
    DOLocalRotate(transform, {0.0F, 10.0F, 0.0F}, 0.5F).SetEase(Engine::Ease::Linear);
    Step(15);
    ExpectSameRotation(transform.LocalRotation(), Engine::IdentityRotation());
}

// The peak is the start plus the punch, 2 + 0.5 = 2.5, with some slack because only whole frames
// are sampled. Without elasticity the scale must not drop below its start, however high the
// vibrato.
TEST_F(TransformTweenTest, PunchSwingsBackToWhereItStarted) {
    const struct {
        int vibrato;
        float elasticity;
        bool swingsBelow;
    } rows[] = {{1, 0.0F, false}, {10, 0.0F, false}, {10, 1.0F, true}, {4, 0.5F, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.vibrato) + " " + std::to_string(row.elasticity));
        transform.SetLocalScale(Vector3(2.0F));
        int completions = 0;
        // The counter is local to the row and captured by reference, so the punch has to end
        // within the row's 60 frames.
        DOPunchScale(transform, Vector3(0.5F), 1.0F, row.vibrato, row.elasticity).OnComplete([&] {
            ++completions;
        });
        float highest = 0.0F;
        float lowest = 10.0F;
        for (int frame = 0; frame < 60; ++frame) {
            Step(1);
            highest = std::max(highest, transform.LocalScale().x);
            lowest = std::min(lowest, transform.LocalScale().x);
        }
        EXPECT_NEAR(highest, 2.5F, 0.02F);
        EXPECT_EQ(lowest < 2.0F - 1e-4F, row.swingsBelow);
        EXPECT_EQ(transform.LocalScale(), Vector3(2.0F));
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(TweenTest, GetterSetterTweensMoveColoursAndVectors) {
    struct Panel : Engine::Trackable {
        Color color = Color::White();
        Engine::Vector2 size{0.0F, 0.0F};
    } panel;
    // The last argument is the object the tween is tied to. The lambdas refer to the local panel,
    // which outlives both tweens as they end on frame 30.
    Engine::Tweens::To([&] { return panel.color; }, [&](const Color& c) { panel.color = c; }, Color::Clear(),
                       0.5F, panel)
        .SetEase(Engine::Ease::Linear);
    Engine::Tweens::To([&] { return panel.size; }, [&](const Engine::Vector2& s) { panel.size = s; },
                       Engine::Vector2(100.0F, 50.0F), 0.5F, panel);
    Step(15);
    // White to clear takes each channel from 1 to 0, so a linear tween is at 0.5 after 15 of 30
    // frames. The size tween has no ease set here and is checked only at its end.
    EXPECT_FLOAT_EQ(panel.color.a, 0.5F);
    EXPECT_FLOAT_EQ(panel.color.r, 0.5F);
    Step(15);
    EXPECT_EQ(panel.color, Color::Clear());
    EXPECT_EQ(panel.size, Engine::Vector2(100.0F, 50.0F));
}

TEST_F(TransformTweenTest, DestroyedObjectEndsItsTweensWithoutCallbacks) {
    int completions = 0;
    DOMove(transform, {5.0F, 5.0F, 5.0F}, 0.5F).OnComplete([&] { ++completions; });
    DOPunchScale(transform, Vector3(1.0F), 0.5F).OnComplete([&] { ++completions; });
    Step(10);
    Engine::Destroy(transform.GetGameObject());
    // Goes well past frame 30, when both tweens would have completed, so a late callback would be
    // counted.
    Step(40);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(app->GetTweens().ActiveCount(), 0U);
}

} // namespace
