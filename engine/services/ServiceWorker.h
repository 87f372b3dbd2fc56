#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace Engine {

// The one thread a service client does its blocking work on, in posting order. Stopping it (at the
// latest when it is destroyed) drops the work not yet started, cuts short a Wait, calls `cancel` until
// the work in flight has returned (so a blocking request is aborted instead of waited out), and joins.
// Whatever the work touches therefore outlives it when the owner stops the worker first thing in its
// destructor. The work must not destroy the owner itself (a completion hands such things to the main
// thread). The browser build has no threads: there the work runs on the browser's event loop after the
// frame that posted it, and a Wait ends at once.
class ServiceWorker {
public:
    // `cancel` runs on the stopping thread, possibly several times, while work is still in flight.
    explicit ServiceWorker(std::function<void()> cancel = {});
    ~ServiceWorker();
    ServiceWorker(const ServiceWorker&) = delete;
    ServiceWorker& operator=(const ServiceWorker&) = delete;

    // Dropped once the worker is stopping.
    void Post(std::function<void()> work);
    // Waits on the worker thread; false when the wait ended because the worker is stopping.
    bool Wait(std::chrono::milliseconds delay);
    [[nodiscard]] bool IsStopping() const;
    void Stop();

private:
    void Run();

    std::function<void()> _cancel;
    mutable std::mutex _mutex;
    std::condition_variable _changed;
    std::deque<std::function<void()>> _pending;
    bool _stopping = false;
    bool _finished = false;
    // Last: the thread starts once everything it uses exists.
    std::thread _thread;
};

} // namespace Engine
