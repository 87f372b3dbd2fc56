#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace Engine {

// Work finished on another thread (an HTTP reply, an ad network's callback) comes back to the game's one
// thread through this queue: any thread posts, the frame loop runs what was posted at the start of the
// next frame, in posting order. A worker keeps the queue by shared_ptr, so a reply that arrives after the
// game has ended finds a closed queue and is dropped instead of reaching freed objects.
class MainThreadQueue {
public:
    // Safe from any thread. After Close() the work is dropped.
    void Post(std::function<void()> work);
    // Main thread only: runs the work posted before the call. One failing item is logged and the rest
    // still run; work posted meanwhile waits for the next call.
    void Drain();
    // Drops what is pending and every later post.
    void Close();
    [[nodiscard]] bool IsClosed() const;

private:
    mutable std::mutex _mutex;
    std::vector<std::function<void()>> _pending;
    bool _closed = false;
};

} // namespace Engine
