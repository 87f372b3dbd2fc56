/*
 * Drives an animator frame by frame and checks its states, triggers and the values its tracks
 * write. The fixture builds one box with a lid and three states, and every test starts from that
 * graph. Transform tracks write to the box or its child, while the colour, float and sprite tracks
 * call back into fields of the fixture. Time moves only through Step, at 60 frames a second, so
 * expected values follow from frame counts.
 */
#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "tests/support/HeadlessApp.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using Engine::Animator;
using Engine::Color;
using Engine::Keyframe;
using Engine::Vector3;

// A gift box: "Idle" loops until the trigger "open" plays "Opening" once, which then rests in "Opened".
class AnimatorTest : public TestSupport::HeadlessAppTest {
protected:
    AnimatorTest() {
        // The lid must be a child under this name, because the tracks of "Opening" find it by the
        // path "Lid". An empty path, as in "Idle", means the animated object itself.
        World().CreateGameObject("Lid").GetTransform().SetParent(&object.GetTransform(), false);
        animator.AddState("Idle", "Box_idle")
            .SetLooping(true)
            .AddLocalScale("", {{0.0F, Vector3(1.0F)}, {0.5F, Vector3(1.2F)}, {1.0F, Vector3(1.0F)}});
        // The last keys lie at 0.5 s, which makes the clip 30 frames long. The float track starts
        // only at 0.25 s, so there is a stretch before its first key to test.
        animator.AddState("Opening", "Box_open")
            .AddLocalPosition("Lid", {{0.0F, Vector3(0.0F)}, {0.5F, Vector3(0.0F, 2.0F, 0.0F)}})
            .AddLocalEulerAngles("Lid", {{0.0F, Vector3(0.0F)}, {0.5F, Vector3(0.0F, 0.0F, 90.0F)}})
            .AddColor([this](const Color& c) { color = c; }, {{0.0F, Color::White()}, {0.5F, Color::Black()}})
            .AddFloat([this](float v) { alpha = v; }, {{0.25F, 1.0F}, {0.5F, 0.0F}})
            .AddSprite([this](const std::string& s) { sprite = s; },
                       {{0.0F, "closed"}, {0.25F, "half"}, {0.45F, "open"}});
        // This state has no tracks and so no last key to take a length from; it has to be set.
        animator.AddState("Opened", "Box_opened").SetLength(2.0F);
        animator.AddTransition("Idle", "open", "Opening");
        animator.AddEndTransition("Opening", "Opened");
        animator.AddAnyStateTransition("reset", "Idle");
    }

    [[nodiscard]] Vector3 LidPosition() const { return object.GetTransform().Find("Lid")->LocalPosition(); }

    // Members are initialised in the order they are declared: the object must stand before the
    // animator that is added to it. The constructor body, which hands out callbacks on the fields
    // below, runs after all of them exist.
    Engine::GameObject& object = World().CreateGameObject("Box");
    Animator& animator = object.AddComponent<Animator>();
    Color color;
    float alpha = -1.0F;
    std::string sprite;
};

TEST_F(AnimatorTest, ClipLengthsComeFromTheLastKeyUnlessSet) {
    // The lookup goes by clip name, not state name: "Idle" is a state whose clip is "Box_idle", so
    // it gives 0 just like a name that is not there.
    const struct {
        std::string clip;
        float length;
    } rows[] = {
        {"Box_idle", 1.0F}, {"Box_open", 0.5F}, {"Box_opened", 2.0F}, {"Idle", 0.0F}, {"missing", 0.0F}};
    for (const auto& row : rows) {
        EXPECT_FLOAT_EQ(animator.GetClipLength(row.clip), row.length) << row.clip;
    }
    EXPECT_EQ(animator.Clips().size(), 3U);
}

TEST_F(AnimatorTest, DefaultStateLoopsAndTracksBlendOrStep) {
    Step(1);
    EXPECT_EQ(animator.CurrentState(), "Idle");
    Step(29); // half a second
    EXPECT_NEAR(object.GetTransform().LocalScale().x, 1.2F, 1e-4F);
    Step(45); // 1.25 s: a quarter into the second loop
    // 75 frames are 1.25 s. The loop leaves 0.25 s, halfway between the keys 1.0 and 1.2, hence
    // 1.1. The normalized time keeps counting whole loops and so reads 1.25.
    EXPECT_NEAR(object.GetTransform().LocalScale().x, 1.1F, 1e-4F);
    EXPECT_NEAR(animator.NormalizedTime(), 1.25F, 1e-4F);

    // The frames count from the one that takes the trigger. At 24 frames, 0.4 s, the clip is 0.8
    // through: height 0.8 * 2 = 1.6, angle 72, red 0.2. The float is (0.4 - 0.25) / 0.25 = 0.6 of
    // the way from 1 to 0, so 0.4.
    const struct {
        int frames; // since the trigger
        float lidY, lidAngle, red, alpha;
        std::string sprite;
    } rows[] = {
        {6, 0.4F, 18.0F, 0.8F, 1.0F, "closed"}, // held before the first float key
        {15, 1.0F, 45.0F, 0.5F, 1.0F, "half"},
        {24, 1.6F, 72.0F, 0.2F, 0.4F, "half"}, // a sprite does not blend
        {27, 1.8F, 81.0F, 0.1F, 0.2F, "open"},
    };
    animator.SetTrigger("open");
    int stepped = 0;
    for (const auto& row : rows) {
        Step(row.frames - stepped);
        stepped = row.frames;
        SCOPED_TRACE(row.frames);
        EXPECT_EQ(animator.CurrentState(), "Opening");
        EXPECT_NEAR(LidPosition().y, row.lidY, 1e-3F);
        EXPECT_NEAR(object.GetTransform().Find("Lid")->LocalEulerAngles().z, row.lidAngle, 1e-2F);
        EXPECT_NEAR(color.r, row.red, 1e-3F);
        EXPECT_NEAR(alpha, row.alpha, 1e-3F);
        EXPECT_EQ(sprite, row.sprite);
    }
}

TEST_F(AnimatorTest, TriggersMoveOnlyFromTheirStateAndWaitUntilTaken) {
    Step(1);
    animator.SetTrigger("unknown");
    animator.SetTrigger("open");
    Step(1);
    EXPECT_EQ(animator.CurrentState(), "Opening");
    EXPECT_FALSE(animator.IsTriggerSet("open"));
    EXPECT_TRUE(animator.IsTriggerSet("unknown")); // no transition takes it
    // "open" has no transition out of "Opening": it stays set for later.
    animator.SetTrigger("open");
    Step(28); // the frame that took the trigger was the first of the half second
    EXPECT_EQ(animator.CurrentState(), "Opening");
    Step(1);
    EXPECT_EQ(animator.CurrentState(), "Opened"); // at the end of the clip, by itself
    // "Opened" animates nothing, so the lid keeps the last pose that "Opening" gave it.
    EXPECT_EQ(LidPosition(), Vector3(0.0F, 2.0F, 0.0F));
    Step(300);
    EXPECT_EQ(animator.CurrentState(), "Opened"); // no end transition: it rests
    // Both "reset" and the older "open" are set now. One frame takes one transition, so "Idle" can
    // be seen before the next frame leaves it again.
    animator.SetTrigger("reset");
    Step(1);
    EXPECT_EQ(animator.CurrentState(), "Idle");
    Step(1);
    EXPECT_EQ(animator.CurrentState(), "Opening"); // the "open" kept from before
    animator.ResetTrigger("unknown");
    EXPECT_FALSE(animator.IsTriggerSet("unknown"));
}

TEST_F(AnimatorTest, DisabledAnimatorKeepsItsStateAndGoesOnFromThere) {
    animator.Play("Opening");
    EXPECT_EQ(sprite, "closed"); // the first pose shows at once
    Step(9);
    const float time = animator.NormalizedTime();
    const Vector3 lid = LidPosition();
    animator.SetEnabled(false);
    animator.SetTrigger("reset");
    // Two seconds are four times the clip's length: an animator that still ran would have reached
    // "Opened", or "Idle" through the trigger.
    Step(120);
    EXPECT_EQ(animator.CurrentState(), "Opening");
    EXPECT_FLOAT_EQ(animator.NormalizedTime(), time);
    EXPECT_EQ(LidPosition(), lid);
    animator.SetEnabled(true);
    Step(1);
    EXPECT_EQ(animator.CurrentState(), "Idle"); // the trigger set while disabled is taken now
    // The second argument is a share of the clip, not seconds: 0.5 of the 0.5 s clip is 0.25 s,
    // where the lid is halfway up to 2.
    animator.Play("Opening", 0.5F);
    EXPECT_NEAR(LidPosition().y, 1.0F, 1e-4F);
    EXPECT_NEAR(animator.NormalizedTime(), 0.5F, 1e-6F);
    // An unknown state name leaves the current state as it is.
    animator.Play("missing");
    EXPECT_EQ(animator.CurrentState(), "Opening");
}

TEST_F(AnimatorTest, ScaledAnimatorStandsAtTimeScaleZeroUnscaledRuns) {
    const struct {
        Engine::TimeKind mode;
        float expected;
    } rows[] = {{Engine::TimeKind::Scaled, 0.0F}, {Engine::TimeKind::Unscaled, 0.5F}};
    Engine::Time::SetTimeScale(0.0F);
    for (const auto& row : rows) {
        animator.SetUpdateMode(row.mode);
        // Play starts the state again for each row, so no time is carried over. 60 frames are 1 s
        // of the 2 s clip, hence 0.5 when unscaled.
        animator.Play("Opened");
        Step(60);
        EXPECT_NEAR(animator.NormalizedTime(), row.expected, 1e-4F) << static_cast<int>(row.mode);
    }
}

} // namespace
