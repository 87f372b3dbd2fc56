#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tasks/RoutineOwner.h"
#include "tests/support/HeadlessApp.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// What a routine holds across its await, stopped there or run to its end: every object it made is
// destroyed exactly once. The owning values carry heap text, so a second destruction is also a double free
// under the address sanitizer.
namespace {

using Engine::Task;

// Counts its live copies: a copy destroyed twice drives the count below zero.
class Counted {
public:
    explicit Counted(int* live) : _live(live), _text(64, 'c') { ++*_live; }
    Counted(const Counted& other) : _live(other._live), _text(other._text) { ++*_live; }
    Counted& operator=(const Counted&) = delete;
    ~Counted() { --*_live; }
    [[nodiscard]] bool Holds() const { return !_text.empty(); }

private:
    int* _live;
    std::string _text;
};

// The state a routine waits on; nothing in it is owned by the routine.
struct Gate {
    int live = 0;
    bool open = false;
};

class Idle : public Engine::Component {};

Task<> WaitsOn(Gate* gate, std::string text, Counted counted) {
    co_await Engine::WaitUntil([gate] { return gate->open; });
    EXPECT_TRUE(counted.Holds() && !text.empty());
}

// Each routine waits at one shape of co_await until its gate opens or its time has passed.
using Shape = Task<> (*)(Gate*);

Task<> NamedPredicateOwningValues(Gate* gate) {
    const auto shared = std::make_shared<Counted>(&gate->live);
    const std::weak_ptr<Counted> weak = shared;
    const auto ready = [gate, shared, weak, text = std::string(64, 't')] {
        return gate->open && !weak.expired() && shared->Holds() && !text.empty();
    };
    co_await Engine::WaitUntil(ready);
}

Task<> PredicateOfPointersInTheAwait(Gate* gate) {
    const Counted local(&gate->live);
    co_await Engine::WaitUntil([gate, &local] { return gate->open && local.Holds(); });
}

Task<> NamedFunctionAsPredicate(Gate* gate) {
    const std::function<bool()> ready = [gate, counted = Counted(&gate->live)] {
        return gate->open && counted.Holds();
    };
    co_await Engine::WaitUntil(ready);
}

Task<> DelayWithALocal(Gate* gate) {
    const Counted local(&gate->live);
    co_await Engine::Delay(0.05);
}

Task<> NextFrameWithALocal(Gate* gate) {
    const Counted local(&gate->live);
    co_await Engine::NextFrame();
}

Task<> FramesWithALocal(Gate* gate) {
    const Counted local(&gate->live);
    co_await Engine::Frames(3);
}

// The most common shape: a task made in the await, its arguments temporaries of classes with constructors.
Task<> TaskTemporaryWithTemporaryArguments(Gate* gate) {
    co_await WaitsOn(gate, std::string(64, 'a'), Counted(&gate->live));
}

Task<> NamedTask(Gate* gate) {
    Task<> waits = WaitsOn(gate, std::string(64, 'a'), Counted(&gate->live));
    co_await waits;
}

class AwaitTemporaries : public TestSupport::HeadlessAppTest {};

TEST_F(AwaitTemporaries, EveryShapeDestroysWhatItMadeOnceWhetherStoppedAtItsAwaitOrFinished) {
    struct Case {
        const char* name;
        Shape shape;
    };
    const std::vector<Case> shapes = {
        {"a named predicate owning shared, weak and text", &NamedPredicateOwningValues},
        {"a predicate of pointers written in the await", &PredicateOfPointersInTheAwait},
        {"a named std::function predicate", &NamedFunctionAsPredicate},
        {"Delay", &DelayWithALocal},
        {"NextFrame", &NextFrameWithALocal},
        {"Frames", &FramesWithALocal},
        {"a task temporary with temporary arguments", &TaskTemporaryWithTemporaryArguments},
        {"a named task", &NamedTask},
    };
    enum class End { StopAll, OwnerDestroyed, Finished };
    const std::vector<std::pair<const char*, End>> ends = {
        {"RoutineOwner::StopAll", End::StopAll},
        {"its component destroyed", End::OwnerDestroyed},
        {"run to its end", End::Finished},
    };
    for (const Case& shape : shapes) {
        for (const auto& [endName, end] : ends) {
            SCOPED_TRACE(std::string(shape.name) + ", " + endName);
            Gate gate;
            Engine::RoutineOwner routines;
            Engine::GameObject& object = Engine::GameObject::Create("owner");
            Engine::Component& component = object.AddComponent<Idle>();
            if (end == End::OwnerDestroyed) {
                component.StartCoroutine(shape.shape(&gate));
            } else {
                routines.Start(shape.shape(&gate));
            }
            ASSERT_GT(gate.live, 0) << "the routine holds its values while it waits";
            ASSERT_EQ(app->Scheduler().RootCount(), 1U);
            switch (end) {
            case End::StopAll:
                routines.StopAll();
                break;
            case End::OwnerDestroyed:
                Engine::Destroy(object);
                break;
            case End::Finished:
                gate.open = true;
                break;
            }
            Step(10);
            EXPECT_EQ(gate.live, 0) << "each value destroyed exactly once";
            EXPECT_EQ(app->Scheduler().RootCount(), 0U);
            if (end != End::OwnerDestroyed) {
                Engine::Destroy(object);
                Step(2);
            }
        }
    }
}

TEST(AwaitTemporariesRule, WaitUntilTakesOwningPredicatesOnlyByName) {
    struct Pointer {
        const bool* open;
        bool operator()() const { return *open; }
    };
    struct Owning {
        std::shared_ptr<bool> open;
        bool operator()() const { return *open; }
    };
    static_assert(Engine::SafeInAwait<Pointer>, "a temporary that owns nothing");
    static_assert(Engine::SafeInAwait<Owning&>, "a named owning predicate");
    static_assert(Engine::SafeInAwait<const std::function<bool()>&>, "a named function");
    static_assert(!Engine::SafeInAwait<Owning>, "an owning temporary");
    static_assert(!Engine::SafeInAwait<std::function<bool()>>, "a temporary function, made from a temporary");
}

#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ == 12
// The compiler fault behind the rule in Task.h, shown with a probe that owns no memory: a temporary lambda
// that captures an owning value, or a braced temporary of a struct with such a member, written in a
// co_await is destroyed once more than it was made, at whatever end the routine comes to. If this starts
// to fail, the compiler no longer has the fault and the rule can go.
struct Tally {
    int* live;
    explicit Tally(int* l) : live(l) { ++*live; }
    Tally(const Tally& other) : live(other.live) { ++*live; }
    Tally& operator=(const Tally&) = delete;
    ~Tally() { --*live; }
};

struct Options {
    Tally tally;
};

Task<> TakesFunction(Gate* gate, std::function<bool()> /*unused*/) {
    co_await Engine::WaitUntil([gate] { return gate->open; });
}

Task<> TakesOptions(Gate* gate, const Options& /*unused*/) {
    co_await Engine::WaitUntil([gate] { return gate->open; });
}

Task<> LambdaTemporaryInTheAwait(Gate* gate) {
    const Tally tally(&gate->live);
    co_await TakesFunction(gate, [tally] { return true; }); // NOLINT(await-temporaries): the fault shown
}

Task<> AggregateTemporaryInTheAwait(Gate* gate) {
    co_await TakesOptions(gate, Options{Tally(&gate->live)}); // the fault shown
}

TEST_F(AwaitTemporaries, ThisCompilerDestroysOwningLambdaAndAggregateTemporariesOfAnAwaitTwice) {
    for (const Shape shape : {&LambdaTemporaryInTheAwait, &AggregateTemporaryInTheAwait}) {
        for (const bool finish : {false, true}) {
            Gate gate;
            Engine::RoutineOwner routines;
            routines.Start(shape(&gate));
            if (finish) {
                gate.open = true;
            } else {
                routines.StopAll();
            }
            Step(3);
            EXPECT_EQ(gate.live, -1) << (finish ? "finished" : "stopped");
        }
    }
}
#endif

} // namespace
