#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <optional>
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

// What every task frame shares: the awaiting frame, the scheduler entry it waits on, and whether the
// scheduler owns it as the root of a chain of awaits.
struct PromiseBase {
    PromiseBase() = default;
    PromiseBase(const PromiseBase&) = delete;
    PromiseBase& operator=(const PromiseBase&) = delete;
    ~PromiseBase();

    [[nodiscard]] PromiseBase& Root() {
        PromiseBase* p = this;
        while (p->parent) {
            p = p->parent;
        }
        return *p;
    }

    std::coroutine_handle<> continuation;
    PromiseBase* parent = nullptr;
    std::exception_ptr exception;
    std::uint64_t waitId = 0;
    std::uint64_t rootId = 0;
    bool observed = false;
};

void OnRootFinished(std::uint64_t rootId);
void ReportUnobserved(const std::exception_ptr& error);

struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> frame) noexcept {
        PromiseBase& promise = frame.promise();
        if (promise.continuation) {
            return promise.continuation;
        }
        if (promise.rootId != 0) {
            // The scheduler owns this frame and destroys it now; nothing here may touch it afterwards.
            OnRootFinished(promise.rootId);
        }
        return std::noop_coroutine();
    }
    void await_resume() const noexcept {}
};

template <class T>
struct Promise : PromiseBase {
    std::optional<T> value;
    template <class U>
    void return_value(U&& v) {
        value.emplace(std::forward<U>(v));
    }
    T TakeResult() { return std::move(*value); }
};

template <>
struct Promise<void> : PromiseBase {
    void return_void() {}
    void TakeResult() {}
};

// Awaiting a task: resumes the awaiting frame when the task has finished.
template <class P>
struct TaskAwaiter {
    std::coroutine_handle<P> frame;
    bool await_ready() const noexcept { return !frame || frame.done(); }
    template <class Q>
    void await_suspend(std::coroutine_handle<Q> awaiting) const noexcept {
        frame.promise().continuation = awaiting;
        frame.promise().parent = &static_cast<PromiseBase&>(awaiting.promise());
    }
    auto await_resume() const {
        frame.promise().observed = true;
        if (frame.promise().exception) {
            std::rethrow_exception(frame.promise().exception);
        }
        return frame.promise().TakeResult();
    }
};

CoroutineHandle AdoptRoot(std::coroutine_handle<> frame, PromiseBase& promise, const Trackable* owner);

} // namespace Detail

// A sequence that spans frames: a coroutine on the main thread, started at once (eagerly) and resumed
// by the scheduler. Awaiting a task continues when it has finished and rethrows what escaped it.
// Destroying an unfinished task destroys its frame at its suspension point.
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

    auto operator co_await() noexcept { return Detail::TaskAwaiter<promise_type>{_frame}; }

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
