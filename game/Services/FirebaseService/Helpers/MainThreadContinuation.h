#pragma once

#include "engine/app/MainThreadQueue.h"

#include <functional>
#include <memory>
#include <utility>

namespace Services::FirebaseService::Helpers {

// Brings a client's completion back to the game's thread, from whatever thread it arrives on, and runs it
// there only while its owner lives. The owner keeps this as a member: a completion that arrives after the
// owner is gone, or after the game has ended (the queue is then closed), is dropped and touches neither.
class MainThreadContinuation {
public:
    // The running game's queue.
    MainThreadContinuation();
    explicit MainThreadContinuation(std::shared_ptr<Engine::MainThreadQueue> queue)
        : _queue(std::move(queue)) {}
    MainThreadContinuation(const MainThreadContinuation&) = delete;
    MainThreadContinuation& operator=(const MainThreadContinuation&) = delete;

    // A callback safe to hand to a client: called on any thread, it posts `work` with its arguments to the
    // game's thread. The posted work holds only the queue and a weak token, never the owner itself.
    template <class... Args, class Work>
    [[nodiscard]] std::function<void(Args...)> Wrap(Work work) const {
        return [queue = _queue, alive = std::weak_ptr<const Token>(_alive),
                work = std::move(work)](Args... args) {
            queue->Post([alive, work, args...] {
                // Checked on the game's thread, where the owner is destroyed: it cannot go meanwhile.
                if (alive.lock()) {
                    work(args...);
                }
            });
        };
    }

private:
    struct Token {};

    std::shared_ptr<Engine::MainThreadQueue> _queue;
    std::shared_ptr<const Token> _alive = std::make_shared<const Token>();
};

} // namespace Services::FirebaseService::Helpers
