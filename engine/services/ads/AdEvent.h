#pragma once

#include "engine/core/Event.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace Engine::AdNetwork {

// A multicast of an advert's callbacks: the network raises it on a thread of its own while the game
// subscribes and unsubscribes on the main thread. A callback runs under the event's lock, so once its
// Subscription has been reset it neither runs nor is running. Callbacks must be quick and never wait for the
// main thread: they hand their work on (IAdNetworkClient::RunOnMainThread).
template <class... Args>
class AdEvent {
public:
    using Callback = std::function<void(Args...)>;

    AdEvent() = default;
    AdEvent(const AdEvent&) = delete;
    AdEvent& operator=(const AdEvent&) = delete;

    [[nodiscard]] Subscription Subscribe(Callback callback) {
        const std::scoped_lock lock(_state->mutex);
        const std::uint64_t id = ++_state->lastId;
        _state->entries.push_back({id, std::make_shared<Callback>(std::move(callback))});
        return Subscription([weak = std::weak_ptr<State>(_state), id] {
            if (const auto state = weak.lock()) {
                const std::scoped_lock lock(state->mutex);
                std::erase_if(state->entries, [id](const Entry& e) { return e.id == id; });
            }
        });
    }

    void Raise(Args... args) const {
        // Recursive: a callback may unsubscribe itself or another one.
        const std::scoped_lock lock(_state->mutex);
        const std::vector<Entry> snapshot = _state->entries;
        for (const Entry& entry : snapshot) {
            if (IsSubscribed(entry.id)) {
                (*entry.callback)(args...);
            }
        }
    }

    [[nodiscard]] std::size_t Count() const {
        const std::scoped_lock lock(_state->mutex);
        return _state->entries.size();
    }

private:
    struct Entry {
        std::uint64_t id;
        std::shared_ptr<Callback> callback;
    };
    struct State {
        std::recursive_mutex mutex;
        std::uint64_t lastId = 0;
        std::vector<Entry> entries;
    };

    [[nodiscard]] bool IsSubscribed(std::uint64_t id) const {
        for (const Entry& entry : _state->entries) {
            if (entry.id == id) {
                return true;
            }
        }
        return false;
    }

    std::shared_ptr<State> _state = std::make_shared<State>();
};

} // namespace Engine::AdNetwork
