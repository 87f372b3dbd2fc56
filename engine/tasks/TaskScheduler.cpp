/*
 * Keeps a list of waits and a map of roots, and resumes coroutine frames from them once per phase.
 * Suspend files a wait and writes its id into the promise; a phase first destroys abandoned roots,
 * then walks the waits of its kind and resumes those that are ready. Frames run by a resume may
 * call back into the scheduler, so entries are marked or taken out before foreign code runs, and
 * finished waits are erased only after the walk.
 */
#include "engine/tasks/TaskScheduler.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cassert>

namespace Engine {

namespace {
// Not owned; null until SetCurrent is called, and again once the scheduler it points to is
// destroyed.
TaskScheduler* currentScheduler = nullptr;
// Fixed steps of 1/60 s do not add up exactly; a delay that is due within this margin is over.
constexpr double TimeEpsilon = 1e-9;
} // namespace

namespace Detail {

void ReportUnobserved(const std::exception_ptr& error) {
    Debug::LogException(error);
}

} // namespace Detail

TaskScheduler::TaskScheduler(const TimeState& time) : _time(time) {}

TaskScheduler::~TaskScheduler() {
    // Runs before the pointer is cleared, so destructors inside the frames can still reach this
    // scheduler if it is the current one.
    DestroyAllRoots();
    if (currentScheduler == this) {
        currentScheduler = nullptr;
    }
}

TaskScheduler& TaskScheduler::Current() {
    assert(currentScheduler && "no App is running");
    return *currentScheduler;
}

TaskScheduler* TaskScheduler::TryCurrent() {
    return currentScheduler;
}

void TaskScheduler::SetCurrent(TaskScheduler* scheduler) {
    currentScheduler = scheduler;
}

// The due time is fixed here, on the clock the request names: a delay of 0.5 s asked for at 2.0 s
// is due at 2.5 s on that same clock.
void TaskScheduler::Suspend(std::coroutine_handle<> frame, Detail::PromiseBase& promise,
                            WaitRequest request) {
    const double now = request.timeKind == TimeKind::Scaled ? _time.ElapsedTime() : _time.UnscaledTime();
    Wait wait{++_lastWaitId, frame, &promise, std::move(request), _time.FrameCount(), 0.0};
    wait.until = now + wait.request.seconds;
    promise.waitId = wait.id;
    _waits.push_back(std::move(wait));
}

// Only marks the entry, because ResumePhase may be walking the list by index and an erase would
// shift what it has yet to visit. An unknown id is ignored.
void TaskScheduler::CancelWait(std::uint64_t waitId) {
    for (Wait& wait : _waits) {
        if (wait.id == waitId) {
            wait.done = true;
            return;
        }
    }
}

// A frame that has already run to its end is destroyed at once and yields a default handle. Any
// other becomes a root under a new id, and its owner is held weakly, so the root does not prolong
// the owner's life.
CoroutineHandle TaskScheduler::Adopt(std::coroutine_handle<> frame, Detail::PromiseBase& promise,
                                     const Trackable* owner) {
    if (frame.done()) {
        if (promise.exception && !promise.observed) {
            Debug::LogException(promise.exception);
        }
        frame.destroy();
        return {};
    }
    const std::uint64_t id = ++_lastRootId;
    promise.rootId = id;
    Root root{frame, &promise, {}, owner != nullptr, false};
    if (owner) {
        root.owner = owner->Life();
    }
    _roots.emplace(id, std::move(root));
    return {id};
}

void TaskScheduler::RootFinished(std::uint64_t rootId) {
    const auto it = _roots.find(rootId);
    if (it == _roots.end()) {
        return;
    }
    // The entry leaves the map before the frame dies, so code run by the frame's destructors no
    // longer finds it. The exception is logged first because the promise lives inside the frame.
    Root root = it->second;
    _roots.erase(it);
    if (root.promise->exception && !root.promise->observed) {
        Debug::LogException(root.promise->exception);
    }
    root.frame.destroy();
}

// Sets a flag only; the frame is destroyed at the start of the next phase. That lets a running
// task stop itself without losing the frame it is executing in.
void TaskScheduler::Stop(CoroutineHandle handle) {
    if (const auto it = _roots.find(handle.id); it != _roots.end()) {
        it->second.stopped = true;
    }
}

bool TaskScheduler::IsRunning(CoroutineHandle handle) const {
    const auto it = _roots.find(handle.id);
    return it != _roots.end() && !IsAbandoned(it->second);
}

void TaskScheduler::StopOwnedBy(const Trackable& owner) {
    const auto life = owner.Life();
    for (auto& [id, root] : _roots) {
        // Neither pointer ordering before the other means both share one control block. This
        // compares ownership without locking the weak pointer.
        if (root.hasOwner && !root.owner.owner_before(life) && !life.owner_before(root.owner)) {
            root.stopped = true;
        }
    }
}

void TaskScheduler::DestroyAllRoots() {
    // Takes the first entry afresh each round, since destroying a frame can change the map.
    while (!_roots.empty()) {
        Root root = _roots.begin()->second;
        _roots.erase(_roots.begin());
        root.frame.destroy();
    }
}

void TaskScheduler::ResumeUpdatePhase() {
    ResumePhase(false);
}

void TaskScheduler::ResumeEndOfFramePhase() {
    ResumePhase(true);
}

std::size_t TaskScheduler::WaitingCount() const {
    return static_cast<std::size_t>(
        std::count_if(_waits.begin(), _waits.end(), [](const Wait& w) { return !w.done; }));
}

bool TaskScheduler::IsAbandoned(const Root& root) {
    return root.stopped || (root.hasOwner && root.owner.expired());
}

// For a frame that is not a root, the answer is found by recursing up through its awaiters until
// roots are reached. A single live chain is enough to keep it.
bool TaskScheduler::IsAbandoned(const Detail::PromiseBase& promise) const {
    if (promise.rootId != 0) {
        const auto it = _roots.find(promise.rootId);
        return it != _roots.end() && IsAbandoned(it->second);
    }
    // A task that nobody awaits runs for whoever holds it; an awaited one, as long as one awaiter's chain
    // still has its owner.
    const Detail::AwaitLink* link = promise.awaiters.head;
    if (!link) {
        return false;
    }
    for (; link; link = link->Next()) {
        if (!IsAbandoned(*link->awaiting)) {
            return false;
        }
    }
    return true;
}

bool TaskScheduler::IsReady(Wait& wait) const {
    const WaitRequest& request = wait.request;
    switch (request.kind) {
    case WaitKind::Frames:
        // A wait of 1 frame filed in frame 10 is ready from frame 11.
        return _time.FrameCount() >= wait.sinceFrame + request.frames;
    case WaitKind::EndOfFrame:
        return true;
    case WaitKind::Delay: {
        const double now = request.timeKind == TimeKind::Scaled ? _time.ElapsedTime() : _time.UnscaledTime();
        // The frame check makes even a zero delay last until a later frame.
        return _time.FrameCount() > wait.sinceFrame && now + TimeEpsilon >= wait.until;
    }
    case WaitKind::Until: {
        try {
            return request.predicate();
        } catch (...) {
            // The awaiting task sees the predicate's failure as its own.
            *request.error = std::current_exception();
            return true;
        }
    }
    }
    return false;
}

void TaskScheduler::ReapAbandonedRoots() {
    std::vector<std::uint64_t> abandoned;
    for (const auto& [id, root] : _roots) {
        if (IsAbandoned(root)) {
            abandoned.push_back(id);
        }
    }
    // Works from collected ids and looks each one up again, as destroying one frame may remove
    // other roots.
    for (const std::uint64_t id : abandoned) {
        const auto it = _roots.find(id);
        if (it == _roots.end()) {
            continue;
        }
        Root root = it->second;
        _roots.erase(it);
        root.frame.destroy();
    }
}

void TaskScheduler::ResumePhase(bool endOfFrame) {
    ReapAbandonedRoots();
    // Waits added while this phase runs belong to a later phase.
    const std::size_t count = _waits.size();
    // Indices rather than iterators, because a resumed task can append waits and reallocate the
    // list.
    for (std::size_t i = 0; i < count; ++i) {
        if (_waits[i].done || (_waits[i].request.kind == WaitKind::EndOfFrame) != endOfFrame) {
            continue;
        }
        // Checked ahead of IsReady so that the predicate of an abandoned task is not called.
        if (IsAbandoned(*_waits[i].promise)) {
            continue;
        }
        // A predicate may start tasks and so grow the list: look the entry up again afterwards.
        if (!IsReady(_waits[i]) || _waits[i].done) {
            continue;
        }
        Wait& wait = _waits[i];
        // All bookkeeping comes before the resume: the task may suspend again at once, which
        // stores a new waitId in the promise and may move the list, leaving this reference
        // invalid.
        wait.done = true;
        wait.promise->waitId = 0;
        std::coroutine_handle<> frame = wait.frame;
        frame.resume();
    }
    std::erase_if(_waits, [](const Wait& w) { return w.done; });
}

} // namespace Engine
