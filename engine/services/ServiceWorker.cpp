#include "engine/services/ServiceWorker.h"

#include <cassert>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <set>
#endif

namespace Engine {

#ifdef __EMSCRIPTEN__

// The browser build has no threads: posted work runs on the browser's event loop, after the frame that
// posted it, in posting order. A worker destroyed first leaves the live set, and its callback finds nothing.
namespace {

std::set<ServiceWorker*>& LiveWorkers() {
    static std::set<ServiceWorker*> workers;
    return workers;
}

} // namespace

ServiceWorker::ServiceWorker(std::function<void()> cancel) : _cancel(std::move(cancel)) {
    LiveWorkers().insert(this);
}

ServiceWorker::~ServiceWorker() {
    Stop();
}

void ServiceWorker::Post(std::function<void()> work) {
    if (_stopping || !work) {
        return;
    }
    _pending.push_back(std::move(work));
    emscripten_async_call(
        [](void* worker) {
            if (LiveWorkers().count(static_cast<ServiceWorker*>(worker)) != 0) {
                static_cast<ServiceWorker*>(worker)->Run();
            }
        },
        this, 0);
}

// Nothing can wait on the event loop: the wait ends at once, as a wake-up would.
bool ServiceWorker::Wait(std::chrono::milliseconds /*delay*/) {
    return !_stopping;
}

bool ServiceWorker::IsStopping() const {
    return _stopping;
}

void ServiceWorker::Stop() {
    _stopping = true;
    _pending.clear();
    LiveWorkers().erase(this);
}

// One piece of work per call, as each call was posted for one.
void ServiceWorker::Run() {
    if (_stopping || _pending.empty()) {
        return;
    }
    auto work = std::move(_pending.front());
    _pending.pop_front();
    try {
        work();
    } catch (...) {
        // The owner's work reports its own failures; one that escapes must not end the process.
    }
}

#else

namespace {

// How often a stopping worker's work in flight is told again to give up: a request that began just after
// the first cancel would not have seen it.
constexpr std::chrono::milliseconds CancelInterval{20};

} // namespace

ServiceWorker::ServiceWorker(std::function<void()> cancel)
    : _cancel(std::move(cancel)), _thread([this] { Run(); }) {}

ServiceWorker::~ServiceWorker() {
    Stop();
}

void ServiceWorker::Post(std::function<void()> work) {
    {
        const std::scoped_lock lock(_mutex);
        if (_stopping || !work) {
            return;
        }
        _pending.push_back(std::move(work));
    }
    _changed.notify_all();
}

bool ServiceWorker::Wait(std::chrono::milliseconds delay) {
    std::unique_lock lock(_mutex);
    return !_changed.wait_for(lock, delay, [this] { return _stopping; });
}

bool ServiceWorker::IsStopping() const {
    const std::scoped_lock lock(_mutex);
    return _stopping;
}

void ServiceWorker::Stop() {
    assert(std::this_thread::get_id() != _thread.get_id() &&
           "a worker cannot stop itself: its owner would be destroyed under it");
    std::unique_lock lock(_mutex);
    if (!_thread.joinable()) {
        return;
    }
    _stopping = true;
    _pending.clear();
    _changed.notify_all();
    while (!_finished) {
        if (_cancel) {
            lock.unlock();
            _cancel();
            lock.lock();
        }
        _changed.wait_for(lock, CancelInterval, [this] { return _finished; });
    }
    lock.unlock();
    _thread.join();
}

void ServiceWorker::Run() {
    std::unique_lock lock(_mutex);
    while (true) {
        _changed.wait(lock, [this] { return _stopping || !_pending.empty(); });
        if (_stopping) {
            break;
        }
        auto work = std::move(_pending.front());
        _pending.pop_front();
        lock.unlock();
        try {
            work();
        } catch (...) {
            // The owner's work reports its own failures; one that escapes must not end the process.
        }
        // The work (and what it captured) is gone before the worker may report itself finished.
        work = nullptr;
        lock.lock();
    }
    _finished = true;
    _changed.notify_all();
}

#endif

} // namespace Engine
