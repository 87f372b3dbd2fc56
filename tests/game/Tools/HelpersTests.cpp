/*
 * Covers small helpers: the switcher that shows one element of a set, random picks, rounding and
 * comparisons, and the helper that plays animation clips. The first groups are plain calls on
 * values or on a recording element. The animation tests build an animator with two clips of known
 * length and step frames by hand, so an end can be placed between two frame counts. Their
 * callbacks count or time-stamp each end, which shows whether a one-shot ran its full length, was
 * cut short or was dropped with its object.
 */
#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/Tools/Animations/AnimationHelper.h"
#include "game/Tools/Extensions.h"
#include "game/Tools/SetCurrentObject/CurrentSetuper.h"
#include "game/Tools/UpdateCaller.h"
#include "tests/support/HeadlessApp.h"

#include <gmock/gmock.h>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAre;
using Tools::Extensions;

struct Element : Tools::SetCurrentObject::ICurrentSettable {
    explicit Element(std::string n) : name(std::move(n)) {}
    [[nodiscard]] std::string Name() const override { return name; }
    void SetActive(bool v) override {
        shown = v;
        // Counts every call, even one that repeats the present value, so a needless switch is
        // noticed although the shown flag looks the same.
        ++changes;
    }
    std::string name;
    bool shown = false;
    int changes = 0;
};

TEST(CurrentSetuper, ShowsTheDefaultAndSwitchesOnlyWhenAskedForAnother) {
    Element a("A"), b("B"), c("C");
    Tools::SetCurrentObject::CurrentSetuper<Element> switcher({&a, &b, &c}, "B");
    EXPECT_FALSE(a.shown);
    EXPECT_TRUE(b.shown);
    EXPECT_FALSE(c.shown);
    EXPECT_EQ(switcher.SetCurrent("C"), &c);
    EXPECT_FALSE(b.shown);
    EXPECT_TRUE(c.shown);
    // Taken after the first switch to C; a second request for C must not touch either element.
    const int changes = b.changes + c.changes;
    EXPECT_EQ(switcher.SetCurrent("C"), &c);
    EXPECT_EQ(b.changes + c.changes, changes) << "asking for the current element again changes nothing";
    EXPECT_EQ(switcher.SetCurrent("nobody"), &c) << "an unknown name leaves what is shown";
    EXPECT_TRUE(c.shown);

    Element x("X"), y("Y");
    // No element is called Z, so nothing is shown and there is no current element. A later
    // SetCurrent must cope with having nothing to hide.
    Tools::SetCurrentObject::CurrentSetuper<Element> none({&x, &y}, "Z");
    EXPECT_FALSE(x.shown || y.shown);
    EXPECT_EQ(none.Current(), nullptr);
    EXPECT_EQ(none.SetCurrent("Y"), &y);
    EXPECT_TRUE(y.shown);
}

TEST(Extensions, RandomCountPicksWithoutRepeatsOrNothing) {
    const std::vector<int> five{1, 2, 3, 4, 5};
    const auto all = Extensions::GetRandomCount(five, 5);
    ASSERT_TRUE(all);
    EXPECT_THAT(*all, UnorderedElementsAre(1, 2, 3, 4, 5));
    // Asking for six of five gives an empty optional, not a shorter list, so callers must test the
    // result before they use it.
    EXPECT_FALSE(Extensions::GetRandomCount(five, 6));
    const auto two = Extensions::GetRandomCount(five, 2);
    ASSERT_TRUE(two);
    // The source values all differ, so two equal picks could only mean that one element was taken
    // twice.
    EXPECT_NE((*two)[0], (*two)[1]);
    EXPECT_EQ(Extensions::ListToString(std::vector<std::string>{"a", "b", "c"}), "a, b, c");
    EXPECT_EQ(Extensions::ListToString(std::vector<int>{}), "");
}

TEST(Extensions, RoundingAndComparisonsOfVectors) {
    const Engine::Vector3 v =
        Extensions::Round({0.125F, 2.5F, -1.25F}, Tools::MidpointRounding::AwayFromZero, 1);
    EXPECT_FLOAT_EQ(v.x, 0.1F);
    // 2.5 lies exactly halfway: rounding to even gives 2, rounding away from zero gives 3.
    EXPECT_FLOAT_EQ(Extensions::Round({2.5F, 0, 0}, Tools::MidpointRounding::ToEven, 0).x, 2.0F);
    EXPECT_FLOAT_EQ(Extensions::Round({2.5F, 0, 0}, Tools::MidpointRounding::AwayFromZero, 0).x, 3.0F);
    // The two comparisons are not opposites. In these cases IsSmaller holds when all components
    // are at most the bound, while IsBigger holds as soon as one reaches it: {0, 0, 3} counts as
    // bigger than 3 although two components are 0.
    EXPECT_TRUE(Extensions::IsSmaller({1, 2, 3}, 3));
    EXPECT_FALSE(Extensions::IsSmaller({1, 2, 4}, 3));
    EXPECT_TRUE(Extensions::IsBigger({0, 0, 3}, 3));
    EXPECT_FALSE(Extensions::IsBigger({0, 1, 2}, 3));
    const Engine::Color c = Tools::ColorExtensions::WithAlpha(Engine::Color::FromHex(0x336699), 0.5F);
    EXPECT_EQ(c, Engine::Color::FromHex(0x336699, 0.5F));
}

class Animations : public TestSupport::HeadlessAppTest {
protected:
    Animations() {
        auto& object = Engine::GameObject::Create("piggy");
        animator = &object.AddComponent<Engine::Animator>();
        Engine::AnimationClip idle("idle");
        // At 60 frames a second the clips last 30 and 60 frames, and the step counts in the tests
        // are built on that.
        idle.SetLength(0.5F);
        Engine::AnimationClip coin("coin");
        coin.SetLength(1.0F);
        animator->AddState("idle", std::move(idle));
        animator->AddState("coin", std::move(coin));
    }
    Engine::Animator* animator = nullptr;
};

TEST_F(Animations, AOneShotCallsBackAfterItsClipAndStopsTheLoop) {
    Tools::Animations::AnimationHelper helper(*animator, &Tools::UpdateCaller::GetCoroutineRunner());
    EXPECT_FALSE(animator->Enabled()) << "the animator runs only while something plays";
    helper.PlayLoopedAnimation("idle", 0.25F).Forget();
    Step(5);
    EXPECT_EQ(animator->CurrentState(), "idle");
    int called = 0;
    helper.PlayOneShot("coin", [&] { ++called; }).Forget();
    // No frame has run since PlayOneShot, so the switch of state happens within the call and not
    // at the next update.
    EXPECT_EQ(animator->CurrentState(), "coin");
    // The 60-frame clip is bracketed: no callback after 59 frames, one after 61.
    Step(59);
    EXPECT_EQ(called, 0);
    Step(2);
    EXPECT_EQ(called, 1);
    EXPECT_NEAR(helper.LastOneShotSeconds(), 1.0F, 0.05F);
    // Long enough for the idle loop to come back if the one-shot had merely paused it.
    Step(60);
    EXPECT_EQ(animator->CurrentState(), "coin") << "the loop ended for good when the one-shot began";

    helper.PlayOneShot("nothing", [&] { ++called; }).Forget();
    Step();
    EXPECT_EQ(called, 2) << "an unknown clip waits no time";
    EXPECT_TRUE(log.Contains("Cant find nothing clip!"));
    helper.Release();
}

// A cancel ends what is playing when it is asked, and nothing that starts afterwards.
TEST_F(Animations, ACancelEndsTheOneShotsPlayingThenAndNoLaterOne) {
    Tools::Animations::AnimationHelper helper(*animator);
    std::vector<int> ended; // the frame each callback ran in
    const auto play = [&] {
        helper.PlayOneShot("coin", [&] { ended.push_back(Engine::Time::FrameCount()); }).Forget();
    };

    // The request must not be remembered, or it would cut short the one-shot that starts next.
    helper.TriggerAsyncCancel(); // nothing plays: nothing to end
    const int start = Engine::Time::FrameCount();
    play();
    Step(30);
    EXPECT_TRUE(ended.empty()) << "a cancel asked while nothing played must not end the next one-shot";
    Step(35);
    ASSERT_EQ(ended.size(), 1U);
    EXPECT_GE(ended[0] - start, 59) << "it played its whole clip";

    // Counted from here, one-shots start at frames 0, 10 and 20, with the cancel at 20 just before
    // the third. One frame later the first two have called back, making three with the earlier
    // run, so a cancelled one-shot still announces its end. The third reaches its end after 60
    // frames of its own, within the 66 stepped.
    play();
    Step(10);
    play(); // two one-shots play at once
    Step(10);
    helper.TriggerAsyncCancel();
    play(); // started after the cancel
    Step();
    EXPECT_EQ(ended.size(), 3U) << "both one-shots playing when the cancel came ended at once";
    Step(30);
    EXPECT_EQ(ended.size(), 3U) << "the one started after the cancel plays on";
    Step(35);
    EXPECT_EQ(ended.size(), 4U);
    helper.Release();
}

TEST_F(Animations, TasksLeftRunningOutliveTheHelperAndStopWithTheirObject) {
    auto helper = std::make_unique<Tools::Animations::AnimationHelper>(*animator);
    int called = 0;
    helper->PlayOneShot("coin", [&] { ++called; }).Forget();
    helper->StopAnimation("idle").Forget();
    // The running tasks must not depend on the helper's memory: they go on for the 70 frames that
    // follow, call back and switch the animator off.
    helper.reset(); // its owner went away mid-animation
    Step(70);
    EXPECT_EQ(called, 1) << "the animation ends as it would have";
    EXPECT_FALSE(animator->Enabled());

    helper = std::make_unique<Tools::Animations::AnimationHelper>(*animator);
    helper->PlayOneShot("coin", [&] { ++called; }).Forget();
    helper.reset();
    // Here the animator's own object goes as well. The task stops without calling back, so the
    // count stays at 1.
    Engine::Destroy(animator->GetGameObject());
    Step(70);
    EXPECT_EQ(called, 1) << "with its object gone there is no end to announce";
}

} // namespace
