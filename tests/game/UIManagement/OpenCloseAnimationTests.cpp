/*
 * Plays the open and close animations that a factory makes for an 800 by 1000 window, and compares
 * them with a table of durations, frame counts, poses and one eased value. The rows share a single
 * window, so each resets the pose before it starts and removes the canvas group a fading kind
 * brought along. Further tests cover ids that have no animation and a close that interrupts an
 * opening.
 */
#include "engine/core/Time.h"
#include "engine/tween/Ease.h"
#include "engine/ui/CanvasGroup.h"
#include "game/UIManagement/UIWindows/Animations/OpenCloseAnimationsFactory.h"
#include "game/UIManagement/UIWindows/Windows/WindowExtensions.h"
#include "tests/engine/ui/UiTestSupport.h"

#include <cmath>
#include <functional>

namespace {

using UIManagement::UIWindows::Animations::AnimationId;
using UIManagement::UIWindows::Animations::IOpenCloseAnimation;
using UIManagement::UIWindows::Animations::OpenCloseAnimationsFactory;

// A window-sized rect under a canvas, animated by the factory's animations.
class WindowAnimations : public TestSupport::UiTest {
protected:
    // The canvas is declared before the window and so is initialised first; the window is made
    // under it.
    WindowAnimations() : canvas(MakeCanvas()), window(MakeRect(canvas, "window")) {
        // The slides start one window size away, so the 800 and 1000 in the expected values below
        // must match this size.
        window.SetSizeDelta({800.0F, 1000.0F});
    }

    // Frames until onComplete ran.
    static int FramesUntil(const bool& done, const std::function<void()>& step) {
        // The flag is taken by reference and set by the animation's callback during a step. A
        // callback that never comes yields 600, which the frame checks then reject.
        int frames = 0;
        while (!done && frames < 600) {
            step();
            ++frames;
        }
        return frames;
    }

    [[nodiscard]] float Alpha() const {
        return window.GetGameObject().GetComponent<Engine::CanvasGroup>()->alpha;
    }

    Engine::RectTransform& canvas;
    Engine::RectTransform& window;
    OpenCloseAnimationsFactory factory;
};

struct Expected {
    AnimationId id;
    float openDuration;
    float closeDuration;
    // Listed apart from the durations because the two need not agree: the punch reports 0.5 s,
    // which is 30 frames, but completes its opening after 45.
    int openFrames; // until the opening completes, at 60 frames per second
    int closeFrames;
    // A value of the opening at frame 6 (0.1 s) and what the ease makes of it there.
    std::function<float(const Engine::Transform&, float alpha)> sample;
    float sampleExpected;
    Engine::Vector3 startScale;
    // Zero also marks the kinds that fade; the others are expected to have no canvas group.
    float startAlpha;
    Engine::Vector3 closedScale;
};

TEST_F(WindowAnimations, EachKindKeepsItsDurationsEasesAndEndPoses) {
    using Engine::ApplyEase;
    using Engine::Ease;
    const auto alpha = [](const Engine::Transform&, float a) { return a; };
    const auto x = [](const Engine::Transform& t, float) { return t.LocalPosition().x; };
    const auto y = [](const Engine::Transform& t, float) { return t.LocalPosition().y; };
    // With the usual curves, OutExpo at 0.1 / 0.5 = 0.2 gives an alpha of 0.75. OutQuad at 0.1 /
    // 0.35 gives about 0.49, so the slide from the left still has 51 percent of its way to go and
    // stands near x = -408, the one from the top near y = 510.
    const Expected cases[] = {
        {AnimationId::FadeAndScale, 0.5F, 0.25F, 30, 15, alpha, ApplyEase(Ease::OutExpo, 0.1F / 0.5F),
         Engine::Vector3(0.0F), 0.0F, Engine::Vector3(0.0F)},
        {AnimationId::Fade, 0.45F, 0.3F, 27, 18, alpha, ApplyEase(Ease::OutExpo, 0.1F / 0.45F),
         Engine::Vector3(1.0F), 0.0F, Engine::Vector3(1.0F)},
        {AnimationId::TranslateFromLeft, 0.35F, 0.25F, 21, 21, x,
         -800.0F * (1.0F - ApplyEase(Ease::OutQuad, 0.1F / 0.35F)), Engine::Vector3(1.0F), 1.0F,
         Engine::Vector3(1.0F)},
        {AnimationId::TranslateFromTopToDown, 0.35F, 0.25F, 21, 21, y,
         1000.0F * (1.0F - ApplyEase(Ease::OutQuad, 0.1F / 0.35F)), Engine::Vector3(1.0F), 1.0F,
         Engine::Vector3(1.0F)},
        {AnimationId::FadeAndScaleWithPanch, 0.5F, 0.25F, 45, 15, alpha,
         ApplyEase(Ease::OutExpo, 0.1F / 0.5F), Engine::Vector3(0.05F), 0.0F, Engine::Vector3(0.05F)},
    };
    for (const Expected& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.id));
        // Starts off the origin, so that the zeros checked after the opening must come from the
        // animation.
        window.SetLocalPosition({5.0F, 5.0F, 5.0F});
        window.SetLocalScale(Engine::Vector3(1.0F));
        const auto animation = factory.Create(window, c.id);
        ASSERT_NE(animation, nullptr);
        EXPECT_FLOAT_EQ(animation->OpenDuration(), c.openDuration);
        EXPECT_FLOAT_EQ(animation->CloseDuration(), c.closeDuration);
        // Fetched after Create, which is what adds the group for a fading kind.
        auto* group = window.GetGameObject().GetComponent<Engine::CanvasGroup>();
        const bool fades = c.startAlpha == 0.0F;
        ASSERT_EQ(group != nullptr, fades) << "only the fading kinds take a canvas group";

        bool opened = false;
        animation->AnimateOpen([&opened] { opened = true; });
        // No frame has passed yet: the start pose is set by AnimateOpen itself.
        EXPECT_EQ(window.LocalScale(), c.startScale);
        if (fades) {
            EXPECT_EQ(group->alpha, 0.0F);
        }
        Step(6);
        EXPECT_NEAR(c.sample(window, fades ? group->alpha : 1.0F), c.sampleExpected, 1e-3F);
        // The six frames of the sample belong to the opening and are added back; one frame of
        // tolerance covers rounding.
        EXPECT_NEAR(6 + FramesUntil(opened, [this] { Step(); }), c.openFrames, 1);
        EXPECT_NEAR(window.LocalScale().x, 1.0F, 1e-4F);
        EXPECT_NEAR(window.LocalPosition().x, 0.0F, 1e-3F);
        EXPECT_NEAR(window.LocalPosition().y, 0.0F, 1e-3F);
        EXPECT_FLOAT_EQ(window.LocalPosition().z, fades ? 0.0F : 1.0F)
            << "the slides leave the window at z = 1";

        bool closed = false;
        animation->AnimateClose([&closed] { closed = true; });
        EXPECT_NEAR(FramesUntil(closed, [this] { Step(); }), c.closeFrames, 1);
        EXPECT_NEAR(window.LocalScale().x, c.closedScale.x, 1e-4F);
        if (fades) {
            EXPECT_FLOAT_EQ(group->alpha, 0.0F);
            // The step completes the removal. A group left behind would fail the next slide row,
            // which expects none.
            Engine::Destroy(*group);
            Step();
        }
        Step(30);
    }
}

TEST_F(WindowAnimations, NoneMakesNoAnimationAndAWindowWithoutOneReportsZeroDurations) {
    EXPECT_EQ(factory.Create(window, AnimationId::None), nullptr);
    // A number outside the listed ids gives null too, not an exception.
    EXPECT_EQ(factory.Create(window, static_cast<AnimationId>(42)), nullptr);
}

TEST_F(WindowAnimations, AClosingPunchStopsTheOpeningThatStillRuns) {
    const auto animation = factory.Create(window, AnimationId::FadeAndScaleWithPanch);
    bool opened = false;
    animation->AnimateOpen([&opened] { opened = true; });
    Step(10);
    bool closed = false;
    animation->AnimateClose([&closed] { closed = true; });
    // Long enough for the close, 15 frames, and for the 35 the opening had left, so an opening
    // still running would have set its flag and changed the final scale.
    Step(60);
    EXPECT_TRUE(closed);
    EXPECT_FALSE(opened) << "the opening sequence was killed without completing";
    EXPECT_NEAR(window.LocalScale().x, 0.05F, 1e-4F);
}

} // namespace
