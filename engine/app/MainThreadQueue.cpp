/*
 * Hands work between threads by appending under a mutex and swapping the whole batch out to run
 * it.
 */
#include "engine/app/MainThreadQueue.h"

#include "engine/core/Log.h"

#include <exception>

namespace Engine {

void MainThreadQueue::Post(std::function<void()> work) {
    const std::scoped_lock lock(_mutex);
    if (!_closed && work) {
        _pending.push_back(std::move(work));
    }
}

void MainThreadQueue::Drain() {
    std::vector<std::function<void()>> ready;
    {
        const std::scoped_lock lock(_mutex);
        // Running the batch after the lock is released lets an item call Post itself without
        // deadlocking on the non-recursive mutex.
        ready.swap(_pending);
    }
    for (auto& work : ready) {
        LogFailures(work);
    }
}

void MainThreadQueue::Close() {
    const std::scoped_lock lock(_mutex);
    _closed = true;
    _pending.clear();
}

bool MainThreadQueue::IsClosed() const {
    const std::scoped_lock lock(_mutex);
    return _closed;
}

} // namespace Engine
