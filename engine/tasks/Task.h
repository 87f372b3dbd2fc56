#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace Engine {

// Identifies a task that the scheduler runs on its own (started with StartCoroutine or Forget).
struct CoroutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(CoroutineHandle, CoroutineHandle) = default;
};

class Trackable;

namespace Detail {

struct PromiseBase;
class AwaitLink;

// The awaiters of one task, in the order they began to wait.
struct AwaitList {
    AwaitLink* head = nullptr;
    AwaitLink* tail = nullptr;
};

// One coroutine suspended on a task. It lives in the awaiting frame and is linked into the awaited task's
// list while it waits, so either side may go first: an awaiter destroyed with its frame unlinks itself, a
// task that finishes hands each awaiter its result before resuming any, and a task destroyed unfinished
// ends its awaiters with an error.
class AwaitLink {
public:
    AwaitLink() = default;
    AwaitLink(const AwaitLink&) = delete;
    AwaitLink& operator=(const AwaitLink&) = delete;
    ~AwaitLink() { Unlink(); }

    void LinkInto(AwaitList& list);
    void Unlink();
    [[nodiscard]] AwaitLink* Next() const { return _next; }

    // Takes the finished task's result (or exception); shared tells that other awaiters take it too.
    void (*deliver)(AwaitLink& link, PromiseBase& finished, bool shared) = nullptr;
    PromiseBase* awaiting = nullptr;
    std::coroutine_handle<> continuation;
    // Set once the awaited task has finished or gone: the awaiter no longer reads it.
    bool settled = false;
    std::exception_ptr failure;

private:
    AwaitList* _list = nullptr;
    AwaitLink* _previous = nullptr;
    AwaitLink* _next = nullptr;
};

// What every task frame shares: its awaiters, the scheduler entry it waits on, and whether the scheduler
// owns it as the root of a chain of awaits.
struct PromiseBase {
    PromiseBase() = default;
    PromiseBase(const PromiseBase&) = delete;
    PromiseBase& operator=(const PromiseBase&) = delete;
    ~PromiseBase();

    // At the task's end: settles every awaiter, then resumes those whose owners are still there; returns
    // the last of them for the caller to transfer to.
    std::coroutine_handle<> Finish() noexcept;

    AwaitList awaiters;
    std::exception_ptr exception;
    std::uint64_t waitId = 0;
    std::uint64_t rootId = 0;
    bool observed = false;
};

void OnRootFinished(std::uint64_t rootId);
void ReportUnobserved(const std::exception_ptr& error);
// Whether the chain of awaits that this frame serves has lost every owner (the scheduler decides).
bool IsAbandoned(const PromiseBase& promise);
// Resumes the frame in the next update phase, unless its owner is gone by then.
void ResumeSoon(std::coroutine_handle<> frame, PromiseBase& promise);

struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> frame) noexcept {
        // Finish may destroy this frame (a root, or an awaiter that drops the task); nothing here touches it
        // afterwards.
        return static_cast<PromiseBase&>(frame.promise()).Finish();
    }
    void await_resume() const noexcept {}
};

template <class T>
struct Promise : PromiseBase {
    using ValueType = T;
    std::optional<T> value;
    template <class U>
    void return_value(U&& v) {
        value.emplace(std::forward<U>(v));
    }
    T TakeResult() {
        if (!value) {
            throw std::logic_error("The result of this task was taken by another awaiter");
        }
        T result = std::move(*value);
        value.reset();
        return result;
    }
    // Awaiting a task that others may await too copies its result, where the result can be copied.
    T ShareResult() {
        if constexpr (std::is_copy_constructible_v<T>) {
            if (!value) {
                throw std::logic_error("The result of this task was taken by another awaiter");
            }
            return *value;
        } else {
            return TakeResult();
        }
    }
};

template <>
struct Promise<void> : PromiseBase {
    using ValueType = void;
    void return_void() {}
    void TakeResult() {}
    void ShareResult() {}
};

// Awaiting a task: resumes the awaiting frame when the task has finished. A temporary task (or one moved
// into the await) hands its result over; a task awaited where it stands shares it with other awaiters.
template <class P>
class TaskAwaiter : public AwaitLink {
    using T = typename P::ValueType;

public:
    TaskAwaiter(std::coroutine_handle<P> frame, bool takesResult)
        : _frame(frame), _takesResult(takesResult) {}

    bool await_ready() const noexcept { return !_frame || _frame.done(); }
    template <class Q>
    void await_suspend(std::coroutine_handle<Q> awaitingFrame) noexcept {
        continuation = awaitingFrame;
        awaiting = &static_cast<PromiseBase&>(awaitingFrame.promise());
        deliver = &Deliver;
        LinkInto(_frame.promise().awaiters);
    }
    T await_resume() {
        if (settled) {
            if (failure) {
                std::rethrow_exception(failure);
            }
            if constexpr (!std::is_void_v<T>) {
                return std::move(*_result);
            }
        } else {
            if (!_frame) {
                throw std::logic_error("Awaiting an empty task: it was never started or has been moved from");
            }
            // Finished before the await: read it from its frame, which its Task still holds.
            P& promise = _frame.promise();
            promise.observed = true;
            if (promise.exception) {
                std::rethrow_exception(promise.exception);
            }
            return _takesResult ? promise.TakeResult() : promise.ShareResult();
        }
    }

private:
    static void Deliver(AwaitLink& link, PromiseBase& finished, bool shared) {
        auto& self = static_cast<TaskAwaiter&>(link);
        auto& promise = static_cast<P&>(finished);
        if (promise.exception) {
            self.failure = promise.exception;
            return;
        }
        if constexpr (!std::is_void_v<T>) {
            try {
                self._result.emplace(self._takesResult && !shared ? promise.TakeResult()
                                                                  : promise.ShareResult());
            } catch (...) {
                self.failure = std::current_exception();
            }
        }
    }

    struct NoResult {};
    std::coroutine_handle<P> _frame;
    bool _takesResult;
    [[no_unique_address]] std::conditional_t<std::is_void_v<T>, NoResult, std::optional<T>> _result;
};

CoroutineHandle AdoptRoot(std::coroutine_handle<> frame, PromiseBase& promise, const Trackable* owner);

} // namespace Detail

// Temporaries in a co_await. g++ 12 destroys a temporary of aggregate type made in a co_await expression
// twice, whether the routine resumes or is stopped at that await (StopAll, StopCoroutine, its owner
// destroyed): a bytewise copy of it is destroyed as well as the object itself. A lambda is such an
// aggregate. So a lambda that captures an owning value (shared_ptr, weak_ptr, Ref, string, function, a
// struct of such) by copy, and a braced temporary of a struct with such a member (`Options{...}`,
// `{.name = ...}`), must not be written inside a co_await: name it first, and pass the name.
//
//     const auto loaded = [life, self] { return life.expired() || self->Ready(); };
//     co_await Engine::WaitUntil(loaded);
//
// Everything else is safe to write in the await: the engine's awaitables (NextFrame, Frames, Delay,
// EndOfFrame, a Task made by a call), temporaries of classes with constructors (std::string("x"),
// std::function, a Ref), and lambdas that capture only pointers, references, numbers or this.
// WaitUntil refuses an owning temporary predicate at compile time; the await_temporaries test looks for
// owning lambdas and designated initializers in every other co_await of the sources.

// A sequence that spans frames: a coroutine on the main thread, started at once (eagerly) and resumed
// by the scheduler. Awaiting a task continues when it has finished and rethrows what escaped it; several
// coroutines may await one task, and any of them may be destroyed first. Awaiting an empty (moved-from)
// task is an error. Destroying an unfinished task destroys its frame at its suspension point, and whoever
// awaited it ends with an error.
template <class T = void>
class [[nodiscard]] Task {
public:
    struct promise_type : Detail::Promise<T> {
        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_never initial_suspend() const noexcept { return {}; }
        Detail::FinalAwaiter final_suspend() const noexcept { return {}; }
        void unhandled_exception() noexcept { this->exception = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    Task(Task&& other) noexcept : _frame(std::exchange(other._frame, nullptr)) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            Release();
            _frame = std::exchange(other._frame, nullptr);
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Release(); }

    [[nodiscard]] bool IsValid() const { return static_cast<bool>(_frame); }
    [[nodiscard]] bool IsDone() const { return !_frame || _frame.done(); }
    [[nodiscard]] bool IsFaulted() const { return _frame && _frame.done() && _frame.promise().exception; }

    auto operator co_await() & noexcept { return Detail::TaskAwaiter<promise_type>(_frame, false); }
    auto operator co_await() && noexcept { return Detail::TaskAwaiter<promise_type>(_frame, true); }

    // Lets the task run on unobserved; an exception that escapes it is logged.
    void Forget() && { std::move(*this).Detach(nullptr); }

    // Hands the frame to the scheduler, bound to owner's life (null: unbound).
    CoroutineHandle Detach(const Trackable* owner) && {
        if (!_frame) {
            return {};
        }
        Handle frame = std::exchange(_frame, nullptr);
        return Detail::AdoptRoot(frame, frame.promise(), owner);
    }

private:
    explicit Task(Handle frame) : _frame(frame) {}

    void Release() {
        if (!_frame) {
            return;
        }
        Handle frame = std::exchange(_frame, nullptr);
        if (frame.done() && frame.promise().exception && !frame.promise().observed) {
            Detail::ReportUnobserved(frame.promise().exception);
        }
        frame.destroy();
    }

    Handle _frame;
};

} // namespace Engine
