#include "engine/services/ads/HouseAdWorker.h"

#include <algorithm>

namespace Engine::AdNetwork {

HouseAdWorker::HouseAdWorker() : _thread([this] { Run(); }) {}

HouseAdWorker::~HouseAdWorker() {
    Stop();
}

void HouseAdWorker::SetTime(double now) {
    {
        const std::scoped_lock lock(_mutex);
        _now = std::max(_now, now);
        ++_settings;
    }
    _wake.notify_one();
}

double HouseAdWorker::Now() {
    const std::scoped_lock lock(_mutex);
    return _now;
}

void HouseAdWorker::PostAfter(double delay, std::function<void()> job) {
    {
        const std::scoped_lock lock(_mutex);
        if (_stopping || !job) {
            return;
        }
        _jobs.emplace(Key{_now + (delay > 0.0 ? delay : 0.0), ++_lastOrder}, Job{std::move(job), _settings});
    }
    _wake.notify_one();
}

void HouseAdWorker::WaitIdle() {
    std::unique_lock lock(_mutex);
    _idle.wait(lock, [this] { return _stopping || (!_busy && !HasDueJob()); });
}

void HouseAdWorker::Stop() {
    {
        const std::scoped_lock lock(_mutex);
        _stopping = true;
        _jobs.clear();
    }
    _wake.notify_all();
    _idle.notify_all();
    if (_thread.joinable()) {
        _thread.join();
    }
}

HouseAdWorker::Jobs::iterator HouseAdWorker::FirstDueJob() {
    for (auto it = _jobs.begin(); it != _jobs.end() && it->first.first <= _now; ++it) {
        if (it->second.postedAt < _settings) {
            return it;
        }
    }
    return _jobs.end();
}

void HouseAdWorker::Run() {
    std::unique_lock lock(_mutex);
    while (true) {
        _wake.wait(lock, [this] { return _stopping || HasDueJob(); });
        if (_stopping) {
            return;
        }
        const auto due = FirstDueJob();
        std::function<void()> job = std::move(due->second.work);
        _jobs.erase(due);
        _busy = true;
        lock.unlock();
        job();
        // The job's captures go before the worker counts as idle.
        job = nullptr;
        lock.lock();
        _busy = false;
        if (!HasDueJob()) {
            _idle.notify_all();
        }
    }
}

} // namespace Engine::AdNetwork
