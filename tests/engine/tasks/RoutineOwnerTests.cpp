/*
 * Checks that a RoutineOwner ends the routines started through it, and only those, whether it is
 * told to stop or is destroyed. Routines count the frames or task completions they live to see, so
 * a counter that stands still shows that its routine was never resumed. A second owner runs the
 * same routines alongside as a control. Frames are advanced by hand with Step.
 */
#include "engine/tasks/Awaitables.h"
#include "engine/tasks/RoutineOwner.h"
#include "tests/support/HeadlessApp.h"

#include <functional>
#include <memory>
#include <vector>

namespace {

using Engine::RoutineOwner;
using Engine::Task;

Task<> CountFrames(int* count) {
    for (;;) {
        co_await Engine::NextFrame();
        ++*count;
    }
}

Task<> Gate(const bool* open) {
    co_await Engine::WaitUntil([open] { return *open; });
}

// Counts once the shared task it awaits has finished.
Task<> AfterGate(Task<>* gate, int* count) {
    co_await *gate;
    ++*count;
}

class Routines : public TestSupport::HeadlessAppTest {};

TEST_F(Routines, StoppingOrDroppingTheOwnerEndsItsRoutinesAndNoOtherOnes) {
    struct Case {
        const char* name;
        // Takes the owner's pointer by reference, so that a case can destroy the owner itself.
        std::function<void(std::unique_ptr<RoutineOwner>&, Engine::CoroutineHandle)> stop;
    };
    const std::vector<Case> cases = {
        {"StopAll", [](auto& owner, auto) { owner->StopAll(); }},
        {"the owner destroyed", [](auto& owner, auto) { owner.reset(); }},
        {"Stop of that routine", [](auto& owner, auto handle) { owner->Stop(handle); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto owner = std::make_unique<RoutineOwner>();
        RoutineOwner other;
        int stopped = 0;
        int kept = 0;
        const Engine::CoroutineHandle handle = owner->Start(CountFrames(&stopped));
        other.Start(CountFrames(&kept));
        Step(2);
        EXPECT_TRUE(RoutineOwner::IsRunning(handle));
        c.stop(owner, handle);
        EXPECT_FALSE(RoutineOwner::IsRunning(handle));
        Step(3);
        EXPECT_EQ(stopped, 2) << "never resumed after the stop";
        // Two frames before the stop and three after it, while the stopped routine stays at its
        // first two.
        EXPECT_EQ(kept, 5);
        other.StopAll();
        Step();
        EXPECT_EQ(app->Scheduler().RootCount(), 0U) << "the stopped frames are gone";
    }
}

// Stops the owner's routines in the update phase, before the gate (which waits after it) opens.
Task<> StopWhenOpen(const bool* open, RoutineOwner* owner) {
    co_await Engine::WaitUntil([open] { return *open; });
    owner->StopAll();
}

TEST_F(Routines, AStoppedRoutineIsNotResumedByATaskThatFinishesLaterInTheSameFrame) {
    RoutineOwner owner;
    RoutineOwner other;
    bool open = false;
    // Started before the gate so that it also waits ahead of it. In the frame that opens both, it
    // stops the owner first, and the gate then finishes with one awaiter already stopped.
    StopWhenOpen(&open, &owner).Forget();
    Task<> gate = Gate(&open);
    int stoppedCount = 0;
    int otherCount = 0;
    owner.Start(AfterGate(&gate, &stoppedCount));
    other.Start(AfterGate(&gate, &otherCount));
    // A frame with the gate still shut, so that every routine is parked at its await before
    // anything opens.
    Step();
    open = true;
    Step();
    EXPECT_TRUE(gate.IsDone());
    EXPECT_EQ(stoppedCount, 0);
    EXPECT_EQ(otherCount, 1);

    // StopAll ends what is running at that moment and does not close the owner: it can start new
    // routines afterwards.
    int laterCount = 0;
    owner.Start(CountFrames(&laterCount));
    Step(2);
    EXPECT_EQ(laterCount, 2) << "routines started after StopAll run as usual";
}

} // namespace
