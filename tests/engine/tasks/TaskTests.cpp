/*
 * Checks how coroutine tasks run on the engine's frame loop: the phase in which each awaitable
 * resumes, how values and exceptions pass to an awaiter, and what ends a task early. Tasks are
 * either detached with Forget, held in a variable, or bound to a component with StartCoroutine.
 * They report through pointers to the test's locals, which must outlive them. Step advances whole
 * frames, and the scheduler's root and waiting counts show whether anything was left behind.
 */
#include "engine/core/World.h"
#include "engine/tasks/Awaitables.h"
#include "tests/support/HeadlessApp.h"

#include <array>
#include <gmock/gmock.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Engine::Task;
using testing::ElementsAre;

using Journal = std::vector<std::string>;

// Notes where in the frame a component's hooks run, to place task resumptions against them.
class FrameMarker : public Engine::Component {
public:
    // The journal may be null only while the component is disabled, because both hooks write to it
    // unchecked. Tests that need just some component to own a coroutine pass null and disable it
    // at once.
    explicit FrameMarker(Journal* journal) : _journal(journal) {}

protected:
    void Update() override { _journal->push_back("Update"); }
    void LateUpdate() override { _journal->push_back("LateUpdate"); }

private:
    Journal* _journal;
};

// Sets a flag when its frame is destroyed, so a test sees a cancelled task's locals go away.
struct DestroyedFlag {
    bool* flag;
    explicit DestroyedFlag(bool* f) : flag(f) {}
    ~DestroyedFlag() { *flag = true; }
};

// Writes an entry after each await, to be read between the marker's Update and LateUpdate entries.
Task<> PhasesRoutine(Journal* journal) {
    journal->push_back("started");
    co_await Engine::NextFrame();
    journal->push_back("next frame");
    co_await Engine::EndOfFrame();
    journal->push_back("end of frame");
    co_await Engine::Frames(2);
    journal->push_back("two frames later");
}

Task<int> Answer() {
    co_await Engine::NextFrame();
    co_return 42;
}

Task<> Failing() {
    co_await Engine::NextFrame();
    throw std::runtime_error("task failed");
}

// Awaits one task that returns and one that throws, one after the other. The exception comes out
// of the co_await expression, so an ordinary try block around it catches it.
Task<> AwaitsAnswer(int* result, std::string* error) {
    *result = co_await Answer();
    try {
        co_await Failing();
    } catch (const std::exception& e) {
        *error = e.what();
    }
}

Task<> DelayRoutine(double seconds, Engine::TimeKind kind, bool* done) {
    co_await Engine::Delay(seconds, kind);
    *done = true;
}

// Waits twice, so that it is still suspended after one frame has passed, and the guard reports
// when its locals are destroyed.
Task<> BoundRoutine(bool* frameDestroyed, bool* resumed) {
    DestroyedFlag guard(frameDestroyed);
    co_await Engine::NextFrame();
    co_await Engine::NextFrame();
    *resumed = true;
}

Task<> CountFrames(int* count) {
    for (;;) {
        co_await Engine::NextFrame();
        ++*count;
    }
}

class Tasks : public TestSupport::HeadlessAppTest {};

TEST_F(Tasks, ResumeInTheirPhasesOfTheFrame) {
    Journal journal;
    Engine::GameObject::Create("marker").AddComponent<FrameMarker>(&journal);
    // Runs the marker through one frame and drops those entries, so that the journal starts empty
    // for the task.
    Step();
    journal.clear();
    PhasesRoutine(&journal).Forget();
    EXPECT_THAT(journal, ElementsAre("started")) << "tasks start at once";
    Step();
    // NextFrame resumes after the components' Update and before their LateUpdate, and EndOfFrame
    // resumes after LateUpdate of the same frame.
    EXPECT_THAT(journal, ElementsAre("started", "Update", "next frame", "LateUpdate", "end of frame"));
    journal.clear();
    Step(2);
    // The wait began at the end of the previous frame, so two frames later is the second of these
    // two, again between Update and LateUpdate.
    EXPECT_THAT(journal, ElementsAre("Update", "LateUpdate", "Update", "two frames later", "LateUpdate"));
}

TEST_F(Tasks, AwaitingATaskGivesItsValueOrItsException) {
    int result = 0;
    std::string error;
    AwaitsAnswer(&result, &error).Forget();
    // One frame for the answer and one for the failure, with one to spare.
    Step(3);
    EXPECT_EQ(result, 42);
    EXPECT_EQ(error, "task failed");
    EXPECT_EQ(app->Scheduler().RootCount(), 0U);
}

TEST_F(Tasks, AnExceptionThatEscapesAForgottenTaskIsLogged) {
    Failing().Forget();
    Step(2);
    EXPECT_TRUE(log.Contains("task failed"));
    EXPECT_EQ(app->Scheduler().RootCount(), 0U);
}

TEST_F(Tasks, ScaledDelaysStopWithTimeScaleAndUnscaledOnesDoNot) {
    bool scaled = false;
    bool unscaled = false;
    Engine::Time::SetTimeScale(0.0F);
    DelayRoutine(1.0, Engine::TimeKind::Scaled, &scaled).Forget();
    DelayRoutine(1.0, Engine::TimeKind::Unscaled, &unscaled).Forget();
    // After 59 frames of 1/60 s the second is not yet over; the next step completes it.
    Step(59);
    EXPECT_FALSE(unscaled);
    Step();
    EXPECT_TRUE(unscaled) << "one second is sixty frames of 1/60 s";
    EXPECT_FALSE(scaled);
    Engine::Time::SetTimeScale(1.0F);
    // The time scale was 0 until now, so none of the scaled delay has passed and it needs its full
    // sixty frames.
    Step(60);
    EXPECT_TRUE(scaled);
}

TEST_F(Tasks, WaitUntilTestsOncePerFrameAndPassesOnAFailingPredicate) {
    int tests = 0;
    bool ready = false;
    bool done = false;
    // The lambda takes pointers as parameters instead of capturing. The coroutine's frame keeps
    // copies of its parameters, while captures would stay in the lambda object, a temporary that
    // is gone before the first resumption.
    [](int* t, bool* r, bool* d) -> Task<> {
        co_await Engine::WaitUntil([t, r] {
            ++*t;
            return *r;
        });
        *d = true;
    }(&tests, &ready, &done)
                                        .Forget();
    Step(3);
    // One test for each of the three frames: starting the task does not call the predicate.
    EXPECT_EQ(tests, 3);
    ready = true;
    Step();
    EXPECT_TRUE(done);
    EXPECT_EQ(tests, 4);

    [](bool*) -> Task<> {
        // The exception leaves the predicate, passes through the await and escapes the forgotten
        // task, which is why it ends up in the log.
        co_await Engine::WaitUntil([]() -> bool { throw std::runtime_error("bad predicate"); });
    }(nullptr)
                     .Forget();
    Step();
    EXPECT_TRUE(log.Contains("bad predicate"));
}

TEST_F(Tasks, ACoroutineOfADestroyedOwnerNeverResumes) {
    Engine::GameObject& owner = Engine::GameObject::Create("owner");
    Engine::Component& component = owner.AddComponent<FrameMarker>(nullptr);
    // Keeps Update and LateUpdate from running, as they would write through the null journal.
    component.SetEnabled(false);
    bool frameDestroyed = false;
    bool resumed = false;
    component.StartCoroutine(BoundRoutine(&frameDestroyed, &resumed));
    Engine::Destroy(owner); // gone at the end of the next frame, in which the routine is still alive
    Step();
    EXPECT_FALSE(frameDestroyed);
    Step(3);
    EXPECT_FALSE(resumed);
    EXPECT_TRUE(frameDestroyed) << "the frame is destroyed at its suspension point";
    EXPECT_EQ(app->Scheduler().RootCount(), 0U);
    EXPECT_EQ(app->Scheduler().WaitingCount(), 0U);
}

TEST_F(Tasks, StoppingAndDeactivatingEndCoroutines) {
    Engine::GameObject& owner = Engine::GameObject::Create("owner");
    Engine::Component& component = owner.AddComponent<FrameMarker>(nullptr);
    component.SetEnabled(false);
    int stopped = 0;
    int deactivated = 0;
    // Both routines belong to the same component. Stopping by handle must end only the first,
    // while deactivating the object ends what is left.
    const auto handle = component.StartCoroutine(CountFrames(&stopped));
    component.StartCoroutine(CountFrames(&deactivated));
    Step(2);
    component.StopCoroutine(handle);
    Step(2);
    EXPECT_EQ(stopped, 2);
    owner.SetActive(false);
    Step(2);
    // Two frames before the first was stopped and two after it; the two frames since the
    // deactivation add nothing.
    EXPECT_EQ(deactivated, 4);
    // The refusal shows in the returned handle, which converts to false.
    EXPECT_FALSE(component.StartCoroutine(CountFrames(&deactivated)))
        << "an inactive object runs no routines";
}

Task<> Gate(const bool* open) {
    co_await Engine::WaitUntil([open] { return *open; });
}

Task<int> GatedAnswer(const bool* open) {
    co_await Engine::WaitUntil([open] { return *open; });
    co_return 7;
}

Task<> AwaitsShared(Task<int>* shared, int* result) {
    *result = co_await *shared;
}

TEST_F(Tasks, ATaskAwaitedBySeveralCoroutinesResumesEachThatIsStillAlive) {
    struct Case {
        const char* name;
        std::array<bool, 2> dies;
    };
    for (const Case& c : {Case{"none dies", {false, false}}, Case{"the first dies", {true, false}},
                          Case{"the second dies", {false, true}}, Case{"both die", {true, true}}}) {
        SCOPED_TRACE(c.name);
        bool open = false;
        // Owned by the test and not by an awaiter, so the death of either awaiter leaves it
        // running.
        Task<int> shared = GatedAnswer(&open);
        std::array<int, 2> results{};
        std::array<Engine::Ref<Engine::GameObject>, 2> owners;
        for (std::size_t i = 0; i < 2; ++i) {
            Engine::GameObject& object = Engine::GameObject::Create("awaiting");
            Engine::Component& owner = object.AddComponent<FrameMarker>(nullptr);
            owner.SetEnabled(false);
            owner.StartCoroutine(AwaitsShared(&shared, &results[i]));
            owners[i] = object;
        }
        // Destroyed while both wait on the shared task. The two steps that follow let the
        // destruction take effect before the gate opens, so the task finishes with a dead awaiter
        // behind it.
        for (std::size_t i = 0; i < 2; ++i) {
            if (c.dies[i]) {
                Engine::Destroy(*owners[i]);
            }
        }
        Step(2);
        open = true;
        Step(2);
        EXPECT_TRUE(shared.IsDone());
        for (std::size_t i = 0; i < 2; ++i) {
            // The results start at 0, so 0 means that the awaiter was never resumed and 7 that it
            // received the value.
            EXPECT_EQ(results[i], c.dies[i] ? 0 : 7) << "awaiter " << i;
        }
        EXPECT_EQ(app->Scheduler().RootCount(), 0U);
        for (const Engine::Ref<Engine::GameObject>& owner : owners) {
            // The reference turns false once its object is destroyed, so only the survivors are
            // cleaned up before the next case.
            if (owner) {
                Engine::Destroy(*owner);
            }
        }
        Step();
    }
}

TEST_F(Tasks, ATaskDroppedWhileAwaitedEndsItsAwaiterWithAnError) {
    bool open = false;
    // Held by pointer so that the test can destroy the task in the middle of its run, while
    // another coroutine awaits it.
    auto shared = std::make_unique<Task<>>(Gate(&open));
    std::string error;
    [](Task<>* awaited, std::string* e) -> Task<> {
        try {
            co_await *awaited;
        } catch (const std::logic_error& failure) {
            *e = failure.what();
        }
    }(shared.get(), &error)
                                               .Forget();
    // The awaiter is suspended on the shared task before that task is dropped; the step after the
    // drop lets it take the error.
    Step();
    shared.reset();
    Step();
    EXPECT_THAT(error, testing::HasSubstr("destroyed before it finished"));
    EXPECT_EQ(app->Scheduler().RootCount(), 0U);
}

TEST_F(Tasks, AwaitingAnEmptyOrMovedFromTaskIsAClearError) {
    std::vector<std::string> errors;
    [](std::vector<std::string>* e) -> Task<> {
        Task<> empty;
        Task<int> movedFrom = Answer();
        // Moving the task out leaves the source empty, the same state as the default-constructed
        // one above.
        const Task<int> taken = std::move(movedFrom);
        for (int i = 0; i < 2; ++i) {
            try {
                if (i == 0) {
                    co_await empty;
                } else {
                    co_await movedFrom;
                }
            } catch (const std::logic_error& failure) {
                e->push_back(failure.what());
            }
        }
    }(&errors)
                                           .Forget();
    // No Step is needed: awaiting an empty task throws at once, so both errors are noted before
    // Forget returns.
    ASSERT_EQ(errors.size(), 2U);
    for (const std::string& error : errors) {
        EXPECT_THAT(error, testing::HasSubstr("empty task"));
    }
}

TEST_F(Tasks, DroppingAnUnfinishedTaskCancelsIt) {
    bool frameDestroyed = false;
    bool resumed = false;
    {
        Task<> task = BoundRoutine(&frameDestroyed, &resumed);
        EXPECT_FALSE(task.IsDone());
    }
    // Checked before any step: leaving the scope destroys the suspended frame immediately, unlike
    // a component's coroutine, which lives until its object is gone.
    EXPECT_TRUE(frameDestroyed);
    Step(3);
    EXPECT_FALSE(resumed);
    EXPECT_EQ(app->Scheduler().WaitingCount(), 0U);
}

} // namespace
