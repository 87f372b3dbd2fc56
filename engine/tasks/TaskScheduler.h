#pragma once

#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"

#include <coroutine>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace Engine {

class TimeState;

enum class TimeKind { Scaled, Unscaled };

// Resumes suspended tasks in two phases of the frame: the update phase (next frame, frame counts,
// delays, conditions) and the end of the frame. It also owns the tasks that run on their own (roots) and
// drops a root, unresumed, when its owner is gone or it was stopped.
class TaskScheduler {
public:
    explicit TaskScheduler(const TimeState& time);
    ~TaskScheduler();
    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;

    static TaskScheduler& Current();
    static TaskScheduler* TryCurrent();
    static void SetCurrent(TaskScheduler* scheduler);

    enum class WaitKind { Frames, EndOfFrame, Delay, Until };
    struct WaitRequest {
        WaitKind kind = WaitKind::Frames;
        std::int64_t frames = 1;
        double seconds = 0.0;
        TimeKind timeKind = TimeKind::Scaled;
        std::function<bool()> predicate;
        std::exception_ptr* error = nullptr; // where a failing predicate's exception goes
    };

    void Suspend(std::coroutine_handle<> frame, Detail::PromiseBase& promise, WaitRequest request);
    void CancelWait(std::uint64_t waitId);

    CoroutineHandle Adopt(std::coroutine_handle<> frame, Detail::PromiseBase& promise,
                          const Trackable* owner);
    void RootFinished(std::uint64_t rootId);
    void Stop(CoroutineHandle handle);
    // Whether that root is still to resume: not finished, not stopped, its owner still there.
    [[nodiscard]] bool IsRunning(CoroutineHandle handle) const;
    void StopOwnedBy(const Trackable& owner);
    void DestroyAllRoots();

    void ResumeUpdatePhase();
    void ResumeEndOfFramePhase();

    [[nodiscard]] std::size_t WaitingCount() const;
    [[nodiscard]] std::size_t RootCount() const { return _roots.size(); }
    // Whether the chain of awaits that this frame serves has lost every owner: such a frame never resumes.
    [[nodiscard]] bool IsAbandoned(const Detail::PromiseBase& promise) const;

private:
    struct Wait {
        std::uint64_t id;
        std::coroutine_handle<> frame;
        Detail::PromiseBase* promise;
        WaitRequest request;
        std::int64_t sinceFrame;
        double until;
        bool done = false;
    };
    struct Root {
        std::coroutine_handle<> frame;
        Detail::PromiseBase* promise = nullptr;
        std::weak_ptr<const LifeToken> owner;
        bool hasOwner = false;
        bool stopped = false;
    };

    void ResumePhase(bool endOfFrame);
    [[nodiscard]] bool IsReady(Wait& wait) const;
    [[nodiscard]] static bool IsAbandoned(const Root& root);
    void ReapAbandonedRoots();

    const TimeState& _time;
    std::vector<Wait> _waits;
    std::map<std::uint64_t, Root> _roots;
    std::uint64_t _lastWaitId = 0;
    std::uint64_t _lastRootId = 0;
};

} // namespace Engine
