#pragma once

#include "engine/tasks/TaskScheduler.h"

#include <coroutine>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

namespace Engine {

// Suspends the awaiting task until the scheduler finds the wait over.
class WaitAwaiter {
public:
    explicit WaitAwaiter(TaskScheduler::WaitRequest request) : _request(std::move(request)) {}

    bool await_ready() const noexcept {
        return _request.kind == TaskScheduler::WaitKind::Frames && _request.frames <= 0;
    }
    template <class P>
    void await_suspend(std::coroutine_handle<P> frame) {
        _request.error = &_error;
        TaskScheduler::Current().Suspend(frame, static_cast<Detail::PromiseBase&>(frame.promise()),
                                         std::move(_request));
    }
    void await_resume() const {
        if (_error) {
            std::rethrow_exception(_error);
        }
    }

private:
    TaskScheduler::WaitRequest _request;
    std::exception_ptr _error;
};

namespace Detail {
inline TaskScheduler::WaitRequest MakeWait(TaskScheduler::WaitKind kind) {
    TaskScheduler::WaitRequest request;
    request.kind = kind;
    return request;
}
} // namespace Detail

// Resumes in the update phase of the next frame.
inline WaitAwaiter NextFrame() {
    return WaitAwaiter(Detail::MakeWait(TaskScheduler::WaitKind::Frames));
}

// Resumes in the update phase n frames later (at once for n <= 0).
inline WaitAwaiter Frames(std::int64_t n) {
    auto request = Detail::MakeWait(TaskScheduler::WaitKind::Frames);
    request.frames = n;
    return WaitAwaiter(std::move(request));
}

// Resumes at the end of this frame (of the next one when awaited at the end of a frame).
inline WaitAwaiter EndOfFrame() {
    return WaitAwaiter(Detail::MakeWait(TaskScheduler::WaitKind::EndOfFrame));
}

// Resumes in the update phase once the given seconds of scaled or unscaled time have passed.
inline WaitAwaiter Delay(double seconds, TimeKind kind = TimeKind::Scaled) {
    auto request = Detail::MakeWait(TaskScheduler::WaitKind::Delay);
    request.seconds = seconds;
    request.timeKind = kind;
    return WaitAwaiter(std::move(request));
}

// Whether a predicate passed as it is to WaitUntil survives the await it is written in: a named one, or a
// temporary that owns nothing needing destruction (captures of pointers, references, numbers, this). A
// lambda written in a co_await that captures an owning value is destroyed twice by g++ 12 (see Task.h).
template <class Predicate>
concept SafeInAwait =
    std::is_lvalue_reference_v<Predicate> || std::is_trivially_destructible_v<std::remove_cvref_t<Predicate>>;

// Resumes in the update phase of the first frame in which the predicate holds; tested once per frame.
template <class Predicate>
requires std::is_invocable_r_v<bool, Predicate&> WaitAwaiter WaitUntil(Predicate&& predicate) {
    static_assert(
        SafeInAwait<Predicate>,
        "A predicate that captures an owning value (shared_ptr, weak_ptr, string, function...) must be "
        "a named variable: `const auto ready = [...] {...}; co_await Engine::WaitUntil(ready);`");
    auto request = Detail::MakeWait(TaskScheduler::WaitKind::Until);
    request.predicate = std::forward<Predicate>(predicate);
    return WaitAwaiter(std::move(request));
}

} // namespace Engine
