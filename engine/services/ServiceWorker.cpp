#include "engine/services/ServiceWorker.h"

#include <cassert>

namespace Engine {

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

} // namespace Engine
