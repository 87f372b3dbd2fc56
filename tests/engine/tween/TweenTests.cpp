/*
 * Drives tweens frame by frame through the headless app and checks when they end, which value they
 * leave behind and how often their callbacks run. The fixture's Linear helper moves target->value,
 * and its completion callback fills in the counters that the tests read. The frame counts rest on
 * 60 steps to a second, so 0.5 s is 30 frames. End times are often pinned from both sides, with
 * one check a frame early and another after one more step. Table rows share the fixture's state,
 * so each row resets what it reads before it starts.
 */
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/tween/TweenTestSupport.h"

#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

namespace {

using Engine::Ease;
using Engine::LoopType;
using Engine::Time;
using Engine::TimeKind;
using Engine::Tween;
using Engine::Tweens::To;
using TweenTesting::Target;
using TweenTesting::TweenTest;

// Marks the rows whose tween does not end by itself, because its time stands still or its loops
// have no end. It is negative so that it cannot be mistaken for a real frame count.
constexpr int Never = -1;

// The frames column is 0.5 s divided by the speed of the row's clock. A scaled tween takes 60
// frames at scale 0.5 and 15 at scale 2, while an unscaled one takes 30 even at scale 0.
TEST_F(TweenTest, CompletesAfterItsDurationOnItsKindOfTime) {
    const struct {
        std::string name;
        std::function<Tween()> make; // reaches 10 after 0.5 s of its time
        TimeKind kind;
        float timeScale;
        int frames;
    } rows[] = {
        {"tween", [this] { return Linear(10.0F, 0.5F); }, TimeKind::Scaled, 1.0F, 30},
        {"tween", [this] { return Linear(10.0F, 0.5F); }, TimeKind::Scaled, 0.5F, 60},
        {"tween", [this] { return Linear(10.0F, 0.5F); }, TimeKind::Scaled, 2.0F, 15},
        {"tween", [this] { return Linear(10.0F, 0.5F); }, TimeKind::Scaled, 0.0F, Never},
        {"tween", [this] { return Linear(10.0F, 0.5F); }, TimeKind::Unscaled, 1.0F, 30},
        {"tween", [this] { return Linear(10.0F, 0.5F); }, TimeKind::Unscaled, 0.0F, 30},
        {"sequence",
         [this]() -> Tween {
             // The pause and the tween add up to 0.5 s, the same as the plain rows. The kind of
             // time is set on the sequence alone, so this also checks that the tween inside
             // follows it.
             return Engine::Tweens::NewSequence().AppendInterval(0.25F).Append(Linear(10.0F, 0.25F));
         },
         TimeKind::Scaled, 0.0F, Never},
        {"sequence",
         [this]() -> Tween {
             return Engine::Tweens::NewSequence().AppendInterval(0.25F).Append(Linear(10.0F, 0.25F));
         },
         TimeKind::Unscaled, 0.0F, 30},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name + " " + std::to_string(static_cast<int>(row.kind)) + " at " +
                     std::to_string(row.timeScale));
        // The target and the counter outlive a row, and the last row left them at 10 and 1.
        target->value = 0.0F;
        completions = 0;
        Time::SetTimeScale(row.timeScale);
        // The kind of time is set before the first step, so no frame is counted on another clock.
        Tween tween = row.make().SetUpdate(row.kind);
        if (row.frames == Never) {
            // Two seconds of frames is four times the tween's length, so an end would show here if
            // standing time were ignored.
            Step(120);
            EXPECT_EQ(target->value, 0.0F);
            EXPECT_TRUE(tween.IsActive());
            // It goes on when time runs again.
            Time::SetTimeScale(1.0F);
            // The whole 0.5 s must still be ahead: 29 frames are not enough and the 30th ends it.
            Step(29);
            EXPECT_FALSE(tween.IsComplete());
            Step(1);
        } else {
            Step(row.frames - 1);
            EXPECT_FALSE(tween.IsComplete());
            EXPECT_LT(target->value, 10.0F);
            Step(1);
        }
        EXPECT_TRUE(tween.IsComplete());
        EXPECT_FALSE(tween.IsActive());
        EXPECT_EQ(target->value, 10.0F);
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(valueAtCompletion, 10.0F); // the callback runs after the end value is applied
        Step(5);
        EXPECT_EQ(completions, 1);
    }
}

// Uses To directly because Linear sets its own ease and would hide the default. Half way through,
// OutQuad gives 1 - (1 - 0.5)^2 = 0.75, where a linear ease gives 0.5.
TEST_F(TweenTest, DefaultEaseIsOutQuadUntilChanged) {
    Target* t = target.get();
    const auto half = [this, t] {
        t->value = 0.0F;
        Tween tween = To([t] { return t->value; }, [t](float v) { t->value = v; }, 1.0F, 0.5F, *t);
        Step(15);
        // Killing without completing leaves the half-way value in place for the caller to read.
        tween.Kill();
        return t->value;
    };
    EXPECT_FLOAT_EQ(half(), 0.75F);
    Engine::Tweens::SetDefaultEase(Ease::Linear);
    EXPECT_FLOAT_EQ(half(), 0.5F);
}

// The delay ends after 5 + 10 = 15 frames. The start value is then 2, not the 0 seen when the
// tween was made, so 9 frames later the value is 2 + 8 * 0.6 = 6.8.
TEST_F(TweenTest, DelayedTweenTakesItsStartValueWhenTheDelayIsOver) {
    Tween tween = Linear(10.0F, 0.25F).SetDelay(0.25F);
    Step(5);
    target->value = 2.0F; // changed while the tween waits
    Step(10);
    EXPECT_FLOAT_EQ(target->value, 2.0F);
    Step(9); // 0.15 s of 0.25 s
    EXPECT_NEAR(target->value, 2.0F + 8.0F * 0.6F, 1e-4F);
    Step(6);
    EXPECT_TRUE(tween.IsComplete());
    EXPECT_EQ(completedAtFrame, 30);
}

// The end value is not written when the tween is made but by the next update, which needs no time
// to pass.
TEST_F(TweenTest, ZeroDurationAppliesItsEndOnTheNextUpdateEvenWhenTimeStands) {
    Time::SetTimeScale(0.0F);
    Tween tween = Linear(10.0F, 0.0F);
    EXPECT_EQ(target->value, 0.0F);
    Step(1);
    EXPECT_EQ(target->value, 10.0F);
    EXPECT_EQ(valueAtCompletion, 10.0F);
    EXPECT_TRUE(tween.IsComplete());
}

// One loop is 15 frames, so frame 20 is 5 frames into the second. Restart has climbed to 10 / 3
// again, while Yoyo has come down from 10 to 20 / 3 and ends at 0 after an even number of loops.
TEST_F(TweenTest, LoopsRestartOrGoBackAndForth) {
    const struct {
        int loops;
        LoopType type;
        float atFrame20; // 1/3 s: a third into the second loop of 0.25 s
        int framesToEnd;
        float end;
    } rows[] = {
        {3, LoopType::Restart, 10.0F / 3.0F, 45, 10.0F},
        {2, LoopType::Yoyo, 20.0F / 3.0F, 30, 0.0F},
        {-1, LoopType::Restart, 10.0F / 3.0F, Never, 10.0F},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.loops);
        target->value = 0.0F;
        completions = 0;
        Tween tween = Linear(10.0F, 0.25F).SetLoops(row.loops, row.type);
        Step(20);
        EXPECT_NEAR(target->value, row.atFrame20, 1e-4F);
        if (row.framesToEnd == Never) {
            Step(300);
            EXPECT_TRUE(tween.IsActive());
            tween.Complete();
        } else {
            // With the 20 frames already run, this stops one frame before the end: 20 + 24 = 44 of
            // 45 in the first row.
            Step(row.framesToEnd - 21);
            EXPECT_FALSE(tween.IsComplete());
            Step(1);
        }
        EXPECT_TRUE(tween.IsComplete());
        EXPECT_EQ(target->value, row.end);
        // The callback belongs to the whole tween, so three loops still count as one completion.
        EXPECT_EQ(completions, 1);
    }
}

// Runs each way of killing, by handle or by target, with and without completing. After 15 of 30
// frames the value is 5, and it must stay there unless completing moves it to 10.
TEST_F(TweenTest, KillStopsWhereItIsAndCompletingJumpsToTheEndWithTheCallback) {
    const struct {
        bool byTarget;
        bool complete;
    } rows[] = {{false, false}, {false, true}, {true, false}, {true, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.byTarget) + std::to_string(row.complete));
        target->value = 0.0F;
        completions = 0;
        Tween tween = Linear(10.0F, 0.5F);
        Step(15);
        if (row.byTarget) {
            // Killing by target returns how many tweens it ended.
            EXPECT_EQ(Engine::Tweens::Kill(*target, row.complete), 1);
        } else {
            tween.Kill(row.complete);
        }
        EXPECT_FALSE(tween.IsActive());
        EXPECT_EQ(tween.IsComplete(), row.complete);
        EXPECT_EQ(completions, row.complete ? 1 : 0);
        // Long enough for a tween that was still alive to reach 10, so a value of 5 proves that it
        // stopped.
        Step(30);
        EXPECT_FLOAT_EQ(target->value, row.complete ? 10.0F : 5.0F);
        EXPECT_EQ(completions, row.complete ? 1 : 0);
        tween.Kill(true); // a finished tween ignores it
        EXPECT_EQ(completions, row.complete ? 1 : 0);
    }
}

// Under the sanitizers, any use of the deleted target by a tween is a reported error.
TEST_F(TweenTest, DiesSilentlyWithItsTarget) {
    const struct {
        std::string name;
        int framesBefore;
        bool inSequence;
    } rows[] = {
        {"before it starts", 0, false}, {"half way", 15, false}, {"half way in a sequence", 15, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The previous row deleted its target, and Linear captures the raw pointer of the current
        // one.
        target = std::make_unique<TweenTesting::Target>();
        completions = 0;
        int sequenceEnds = 0;
        Tween tween = Linear(10.0F, 0.5F);
        if (row.inSequence) {
            // The sequence lasts 0.5 + 0.1 s, which is 36 frames, so the 60 frames run below are
            // enough for it to end. No handle to it is kept.
            Engine::Tweens::NewSequence().Append(tween).AppendInterval(0.1F).OnComplete(
                [&] { ++sequenceEnds; });
        }
        Step(row.framesBefore);
        target.reset();
        // Checked before any step: the tween ends with the target's destructor, not at the next
        // update.
        EXPECT_FALSE(tween.IsActive());
        Step(60);
        EXPECT_EQ(completions, 0);
        EXPECT_FALSE(tween.IsComplete());
        // A sequence outlives the targets of its tweens.
        EXPECT_EQ(sequenceEnds, row.inSequence ? 1 : 0);
        EXPECT_EQ(app->GetTweens().ActiveCount(), 0U);
    }
}

// The first tween ends in frame 6, and its callback kills one tween and starts another. That one
// ends in frame 12 and completes whatever is left, which takes the survivor to its end long before
// its own 60 frames.
TEST_F(TweenTest, CallbacksMayStartAndKillTweens) {
    Target started;
    Target victim;
    Target survivor;
    int victimCompletions = 0;
    int survivorCompletions = 0;
    Tween startedTween;
    const auto tweenOf = [](Target& t, float duration) {
        return To([&t] { return t.value; }, [&t](float v) { t.value = v; }, 1.0F, duration, t);
    };
    Tween victimTween = tweenOf(victim, 1.0F).OnComplete([&] { ++victimCompletions; });
    Tween survivorTween = tweenOf(survivor, 1.0F).OnComplete([&] { ++survivorCompletions; });
    Linear(1.0F, 0.1F).OnComplete([&] {
        victimTween.Kill();
        // Ending everything from inside a callback, while the manager is updating.
        startedTween = tweenOf(started, 0.1F).OnComplete([] { Engine::Tweens::KillAll(true); });
    });
    Step(6);
    EXPECT_FALSE(victimTween.IsActive());
    EXPECT_TRUE(startedTween.IsActive());
    EXPECT_EQ(started.value, 0.0F); // a tween started during the update first moves in the next frame
    Step(6);
    EXPECT_TRUE(startedTween.IsComplete());
    EXPECT_EQ(started.value, 1.0F);
    EXPECT_TRUE(survivorTween.IsComplete());
    EXPECT_EQ(survivor.value, 1.0F);
    EXPECT_EQ(survivorCompletions, 1);
    EXPECT_EQ(victimCompletions, 0);
    const float frozen = victim.value;
    // A full second, in which a victim that was still running would have reached 1.
    Step(60);
    EXPECT_EQ(victim.value, frozen);
    EXPECT_EQ(victimCompletions, 0);
}

// The returned count covers the tweens that were still alive, so a second call finds none and
// returns 0.
TEST_F(TweenTest, KillAllCompletingRunsEveryCallbackOnce) {
    Target other;
    int otherCompletions = 0;
    Linear(10.0F, 1.0F);
    To([&] { return other.value; }, [&](float v) { other.value = v; }, 3.0F, 1.0F, other).OnComplete([&] {
        ++otherCompletions;
    });
    Step(10);
    EXPECT_EQ(Engine::Tweens::KillAll(true), 2);
    EXPECT_EQ(target->value, 10.0F);
    EXPECT_EQ(other.value, 3.0F);
    EXPECT_EQ(completions + otherCompletions, 2);
    EXPECT_EQ(Engine::Tweens::KillAll(true), 0);
}

// The throwing callback runs in frame 6, and the other tween needs 12. It can only complete if the
// exception stays inside the update and the later frames still run.
TEST_F(TweenTest, AFailingCallbackIsLoggedAndEndsOnlyItsOwnTween) {
    Tween failing = Linear(1.0F, 0.1F).OnComplete([] { throw std::runtime_error("callback failed"); });
    Target other;
    Tween healthy = To([&] { return other.value; }, [&](float v) { other.value = v; }, 1.0F, 0.2F, other);
    Step(12);
    EXPECT_TRUE(log.Contains("callback failed"));
    EXPECT_TRUE(failing.IsComplete());
    EXPECT_TRUE(healthy.IsComplete());
}

} // namespace
