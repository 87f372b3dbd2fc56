#include "engine/tasks/Task.h"

#include "engine/tasks/TaskScheduler.h"

namespace Engine::Detail {

void AwaitLink::LinkInto(AwaitList& list) {
    Unlink();
    _list = &list;
    _previous = list.tail;
    _next = nullptr;
    (list.tail ? list.tail->_next : list.head) = this;
    list.tail = this;
}

void AwaitLink::Unlink() {
    if (!_list) {
        return;
    }
    (_previous ? _previous->_next : _list->head) = _next;
    (_next ? _next->_previous : _list->tail) = _previous;
    _list = nullptr;
    _previous = nullptr;
    _next = nullptr;
}

PromiseBase::~PromiseBase() {
    if (waitId != 0) {
        if (TaskScheduler* scheduler = TaskScheduler::TryCurrent()) {
            scheduler->CancelWait(waitId);
        }
    }
    // Whoever still awaits this task would wait forever: each ends with an error at its next update phase.
    while (AwaitLink* link = awaiters.head) {
        link->Unlink();
        link->settled = true;
        link->failure =
            std::make_exception_ptr(std::logic_error("The awaited task was destroyed before it finished"));
        ResumeSoon(link->continuation, *link->awaiting);
    }
}

std::coroutine_handle<> PromiseBase::Finish() noexcept {
    // Every awaiter takes its result first, so that none depends on this frame once any of them runs (one
    // may drop the task, or destroy another awaiter). They wait in a list of this call's own meanwhile.
    AwaitList ready;
    const bool shared = awaiters.head != awaiters.tail;
    while (AwaitLink* link = awaiters.head) {
        link->Unlink();
        link->deliver(*link, *this, shared);
        link->settled = true;
        link->LinkInto(ready);
        observed = true;
    }
    if (const std::uint64_t root = rootId; root != 0) {
        // The scheduler owns this frame and destroys it now; nothing here may touch it afterwards.
        OnRootFinished(root);
    }
    while (AwaitLink* link = ready.head) {
        link->Unlink();
        if (IsAbandoned(*link->awaiting)) {
            continue; // its owner is gone: the scheduler drops its chain, unresumed
        }
        if (!ready.head) {
            return link->continuation;
        }
        link->continuation.resume();
    }
    return std::noop_coroutine();
}

void OnRootFinished(std::uint64_t rootId) {
    TaskScheduler::Current().RootFinished(rootId);
}

bool IsAbandoned(const PromiseBase& promise) {
    const TaskScheduler* scheduler = TaskScheduler::TryCurrent();
    return scheduler && scheduler->IsAbandoned(promise);
}

void ResumeSoon(std::coroutine_handle<> frame, PromiseBase& promise) {
    if (TaskScheduler* scheduler = TaskScheduler::TryCurrent()) {
        TaskScheduler::WaitRequest request;
        request.kind = TaskScheduler::WaitKind::Frames;
        request.frames = 0;
        scheduler->Suspend(frame, promise, std::move(request));
    }
}

CoroutineHandle AdoptRoot(std::coroutine_handle<> frame, PromiseBase& promise, const Trackable* owner) {
    return TaskScheduler::Current().Adopt(frame, promise, owner);
}

} // namespace Engine::Detail
