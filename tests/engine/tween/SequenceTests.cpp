/*
 * Tests sequences, which place tweens, callbacks, intervals and other sequences on one timeline.
 * The tests build a sequence, advance it with Step and compare the transform and the noted events
 * with what the timeline predicts. A step is one frame of 1/60 s, so 0.25 s ends on frame 15, and
 * the expected event strings depend on that. Event order matters as much as the frame, because
 * several events can fall in the same one.
 */
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/tween/TweenTestSupport.h"

#include <cstdint>
#include <gmock/gmock.h>
#include <string>
#include <vector>

namespace {

using Engine::Ease;
using Engine::Sequence;
using Engine::Time;
using Engine::Transform;
using Engine::Tween;
using Engine::Vector3;
using Engine::Tweens::NewSequence;
using testing::ElementsAre;
using TweenTesting::TweenTest;

// Adds an event log and one object to tween. The events pile up until a test clears them.
class SequenceTest : public TweenTest {
protected:
    // Notes an event with the frame it happened in.
    std::function<void()> Note(std::string what) {
        // The frame is read when the callback runs, not when Note is called. The callback keeps a
        // pointer to the fixture.
        return [this, what = std::move(what)] {
            std::string event = what;
            event += '@';
            event += std::to_string(Time::FrameCount());
            events.push_back(std::move(event));
        };
    }
    Transform& transform = World().CreateGameObject("tweened").GetTransform();
    std::vector<std::string> events;
};

// The timeline is x from 0 to 0.25 s, y from 0.25 to 0.5 s and scale from 0.25 to 0.75 s. The
// appended callback waits for the longer of the joined pair, so it lands at 0.75 s, frame 45. The
// inserted one takes its own time, 0.1 s or frame 6, although it is added last.
TEST_F(SequenceTest, AppendFollowsJoinRunsAlongsideAndCallbacksComeAtTheirTimes) {
    Sequence sequence = NewSequence()
                            .Append(DOLocalMoveX(transform, 1.0F, 0.25F).OnComplete(Note("x")))
                            .Append(DOLocalMoveY(transform, 1.0F, 0.25F).OnComplete(Note("y")))
                            .Join(DOScale(transform, 2.0F, 0.5F).OnComplete(Note("scale")))
                            .AppendCallback(Note("callback"))
                            .InsertCallback(0.1F, Note("early"))
                            .OnComplete(Note("done"));
    Step(10);
    EXPECT_GT(transform.LocalPosition().x, 0.0F);
    EXPECT_EQ(transform.LocalPosition().y, 0.0F); // waits for x
    EXPECT_EQ(transform.LocalScale().x, 1.0F);    // joined to y, so it waits too
    Step(10);
    EXPECT_GT(transform.LocalPosition().y, 0.0F);
    EXPECT_GT(transform.LocalScale().x, 1.0F);
    Step(40);
    EXPECT_THAT(events, ElementsAre("early@6", "x@15", "y@30", "scale@45", "callback@45", "done@45"));
    EXPECT_EQ(transform.LocalPosition(), Vector3(1.0F, 1.0F, 0.0F));
    EXPECT_EQ(transform.LocalScale(), Vector3(2.0F));
    EXPECT_TRUE(sequence.IsComplete());
    // 0.25 s plus the longer joined tween of 0.5 s; the callbacks add nothing.
    EXPECT_FLOAT_EQ(sequence.Duration(), 0.75F);
}

TEST_F(SequenceTest, InsertPlacesAtAGivenTimeAndNestedTweensTakeTheirStartWhenReached) {
    transform.SetLocalPosition({0.0F, 0.0F, 0.0F});
    NewSequence()
        .Append(DOLocalMoveX(transform, 4.0F, 0.5F).SetEase(Ease::Linear))
        .Insert(0.25F,
                DOLocalMoveX(transform, 10.0F, 0.25F).SetEase(Ease::Linear).OnComplete(Note("second")));
    Step(15);
    // The second tween starts from where the first had brought x by then.
    EXPECT_NEAR(transform.LocalPosition().x, 2.0F, 1e-4F);
    Step(15);
    // Both tweens end on frame 30 with different targets, 4 and 10. The result 10 shows that the
    // later one has the last word.
    EXPECT_EQ(transform.LocalPosition().x, 10.0F);
    EXPECT_THAT(events, ElementsAre("second@30"));
}

// The punch must take its base when it is reached, at scale 1. Had it taken 0.05 when the sequence
// was built, it would return the object to that size.
TEST_F(SequenceTest, ScaleThenPunchEndsExactlyAtTheScaleReachedAndPeaksByThePunch) {
    transform.SetLocalScale(Vector3(0.05F));
    Sequence sequence = NewSequence()
                            .Append(DOScale(transform, Vector3(1.0F), 0.5F))
                            .Append(DOPunchScale(transform, Vector3(0.1F), 0.25F, 1, 0.0F)
                                        .SetEase(Ease::InExpo)
                                        .OnComplete(Note("punch")));
    Step(30);
    EXPECT_EQ(transform.LocalScale(), Vector3(1.0F));
    // Both start outside the expected range of 1 to 1.1, so the first frame replaces them.
    float highest = 0.0F;
    float lowest = 2.0F;
    for (int i = 0; i < 15; ++i) {
        Step(1);
        highest = std::max(highest, transform.LocalScale().x);
        lowest = std::min(lowest, transform.LocalScale().x);
    }
    EXPECT_NEAR(highest, 1.1F, 1e-3F);
    EXPECT_GE(lowest, 1.0F); // no elasticity: it never swings below
    EXPECT_EQ(transform.LocalScale(), Vector3(1.0F));
    EXPECT_THAT(events, ElementsAre("punch@45"));
    EXPECT_TRUE(sequence.IsComplete());
}

// Killing the sequence silences everything. Killing by target removes only the inner tween: its
// own callback is lost, but the sequence keeps its timeline and still calls back at its end.
TEST_F(SequenceTest, KillingStopsItsTweensAndKillingByTargetReachesInside) {
    const struct {
        std::string name;
        bool killSequence;
    } rows[] = {{"the sequence", true}, {"its tween's target", false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        events.clear();
        transform.SetLocalPosition({0.0F, 0.0F, 0.0F});
        // The frame count runs on from row to row, so the expected frames are relative. The second
        // row starts at frame 75 and its events come at 105.
        const std::int64_t startFrame = Time::FrameCount();
        Sequence sequence =
            NewSequence()
                .Append(DOLocalMoveX(transform, 10.0F, 0.5F).SetEase(Ease::Linear).OnComplete(Note("x")))
                .AppendCallback(Note("callback"))
                .OnComplete(Note("done"));
        Step(15);
        if (row.killSequence) {
            sequence.Kill();
        } else {
            EXPECT_EQ(Engine::Tweens::Kill(transform), 1);
        }
        Step(60);
        // Both kills come after 15 of 30 frames, so x stays at half of 10.
        EXPECT_FLOAT_EQ(transform.LocalPosition().x, 5.0F);
        if (row.killSequence) {
            EXPECT_TRUE(events.empty());
        } else {
            std::string at(1, '@');
            at += std::to_string(startFrame + 30);
            EXPECT_THAT(events, ElementsAre(std::string("callback") + at, std::string("done") + at));
        }
    }
}

TEST_F(SequenceTest, CompletingRunsTheRemainingCallbacksInOrder) {
    Sequence sequence = NewSequence()
                            .Append(DOLocalMoveX(transform, 10.0F, 0.5F).OnComplete(Note("x")))
                            .AppendCallback(Note("callback"))
                            .Append(DOScale(transform, 3.0F, 0.5F))
                            .OnComplete(Note("done"));
    Step(3);
    // No frame passes here, so the events all carry frame 3. The scale tween has not been reached
    // yet, but is still brought to its end value.
    sequence.Complete();
    EXPECT_THAT(events, ElementsAre("x@3", "callback@3", "done@3"));
    EXPECT_EQ(transform.LocalPosition().x, 10.0F);
    EXPECT_EQ(transform.LocalScale(), Vector3(3.0F));
}

TEST_F(SequenceTest, LoopingSequenceRewindsAndCallsBackEveryLoop) {
    int callbacks = 0;
    NewSequence()
        .Append(Linear(10.0F, 0.25F))
        .AppendCallback([&] { ++callbacks; })
        .SetLoops(3)
        .OnComplete(Note("done"));
    // One loop lasts 15 frames, so this is one frame into the second, at 10 / 15.
    Step(16);
    EXPECT_NEAR(target->value, 10.0F / 15.0F, 1e-4F); // back at the start of the second loop
    EXPECT_EQ(callbacks, 1);
    // Brings the total to 45 frames, three full loops. OnComplete belongs to the whole run and
    // fires once, unlike the appended callback.
    Step(29);
    EXPECT_EQ(callbacks, 3);
    EXPECT_THAT(events, ElementsAre("done@45"));
    EXPECT_EQ(target->value, 10.0F);
}

TEST_F(SequenceTest, RefusesWhatItCannotTakeAndStaysUsable) {
    Tween running = Linear(1.0F, 1.0F);
    Step(1);
    Sequence outer = NewSequence();
    Sequence inner = NewSequence().AppendInterval(0.1F);
    outer.Append(running); // already started
    outer.Append(inner);
    inner.Append(outer); // would contain itself
    outer.Append(outer);
    EXPECT_EQ(log.CountOf(Engine::LogType::Error), 3U);
    // Only inner was accepted, so its 0.1 s is the whole length. The refused tween would have made
    // it longer.
    EXPECT_FLOAT_EQ(outer.Duration(), 0.1F);
    Step(6);
    EXPECT_TRUE(outer.IsComplete());
    outer.AppendInterval(1.0F); // ended: refused
    EXPECT_EQ(log.CountOf(Engine::LogType::Error), 4U);
}

} // namespace
