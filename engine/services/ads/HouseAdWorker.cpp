/*
 * Runs posted jobs in time order against a clock that only its callers move. Waiting jobs sit in a
 * map sorted by due time and then posting number, and SetTime makes them eligible by raising both
 * the clock and a count of its settings. One mutex guards all of this state, but is released while
 * a job runs, so a job may itself post more work.
 */
#include "engine/services/ads/HouseAdWorker.h"

#include <algorithm>

namespace Engine::AdNetwork {

#ifdef __EMSCRIPTEN__
// The browser build has no thread for it: WaitIdle runs the due jobs on the caller's.
HouseAdWorker::HouseAdWorker() = default;
#else
HouseAdWorker::HouseAdWorker() : _thread([this] { Run(); }) {}
#endif

HouseAdWorker::~HouseAdWorker() {
    Stop();
}

void HouseAdWorker::SetTime(double now) {
    {
        const std::scoped_lock lock(_mutex);
        _now = std::max(_now, now);
        // Counts even when the time stands still, so a job posted with no delay falls due at the
        // next call.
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
        // At clock 2.0 a delay of 0.5 gives key 2.5; a negative or NaN delay counts as zero, which
        // keeps NaN out of the sorted keys.
        _jobs.emplace(Key{_now + (delay > 0.0 ? delay : 0.0), ++_lastOrder}, Job{std::move(job), _settings});
    }
    _wake.notify_one();
}

void HouseAdWorker::WaitIdle() {
    std::unique_lock lock(_mutex);
#ifdef __EMSCRIPTEN__
    while (!_stopping) {
        const auto due = FirstDueJob();
        if (due == _jobs.end()) {
            return;
        }
        RunJob(lock, due);
    }
    return;
#endif
    // A running job has already left the map, so _busy must be checked as well.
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
    // After a first Stop the thread is no longer joinable, so the destructor may call this again.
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

void HouseAdWorker::RunJob(std::unique_lock<std::mutex>& lock, Jobs::iterator due) {
    std::function<void()> job = std::move(due->second.work);
    _jobs.erase(due);
    _busy = true;
    lock.unlock();
    job();
    // The job's captures go before the worker counts as idle.
    job = nullptr;
    lock.lock();
    _busy = false;
}

void HouseAdWorker::Run() {
    std::unique_lock lock(_mutex);
    while (true) {
        _wake.wait(lock, [this] { return _stopping || HasDueJob(); });
        if (_stopping) {
            return;
        }
        RunJob(lock, FirstDueJob());
        if (!HasDueJob()) {
            _idle.notify_all();
        }
    }
}

} // namespace Engine::AdNetwork
