#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

namespace Engine::AdNetwork {

// The house network's own thread: runs jobs once their time has come, in the order of their times (and of
// their posting at equal times). Its clock is set from outside (the game's unscaled time, once a frame), and
// a job becomes due only at a setting of the clock after its posting, never while it is being posted: so
// the thread works only between a SetTime and the WaitIdle after it, and a run of the game decides the same
// way whatever the machine's speed.
class HouseAdWorker {
public:
    HouseAdWorker();
    ~HouseAdWorker();
    HouseAdWorker(const HouseAdWorker&) = delete;
    HouseAdWorker& operator=(const HouseAdWorker&) = delete;

    // Moves the clock forward (never back), lets what was posted before fall due, and wakes the thread.
    void SetTime(double now);
    [[nodiscard]] double Now();
    // Any thread. The job runs on the worker once the clock has passed now + delay. A job must not throw.
    void PostAfter(double delay, std::function<void()> job);
    // Blocks until every job due at the current time has run.
    void WaitIdle();
    // Drops what has not run and ends the thread; later posts are dropped. The destructor does it too.
    void Stop();

private:
    using Key = std::pair<double, std::uint64_t>;
    struct Job {
        std::function<void()> work;
        std::uint64_t postedAt; // the setting of the clock it was posted after
    };
    using Jobs = std::map<Key, Job>;

    void Run();
    // Runs one job without the lock held, and takes the lock back.
    void RunJob(std::unique_lock<std::mutex>& lock, Jobs::iterator due);
    [[nodiscard]] Jobs::iterator FirstDueJob();
    [[nodiscard]] bool HasDueJob() { return FirstDueJob() != _jobs.end(); }

    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _idle;
    Jobs _jobs;
    double _now = 0.0;
    std::uint64_t _settings = 0; // how often the clock was set
    std::uint64_t _lastOrder = 0;
    bool _busy = false;
    bool _stopping = false;
    std::thread _thread; // last: it starts once everything above exists
};

} // namespace Engine::AdNetwork
