#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

// Ends a subscription when destroyed, so a destroyed listener is never called back.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> unsubscribe) : _unsubscribe(std::move(unsubscribe)) {}
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    Subscription(Subscription&& other) noexcept : _unsubscribe(std::exchange(other._unsubscribe, nullptr)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            _unsubscribe = std::exchange(other._unsubscribe, nullptr);
        }
        return *this;
    }
    ~Subscription() { Reset(); }

    void Reset() {
        if (auto unsubscribe = std::exchange(_unsubscribe, nullptr)) {
            unsubscribe();
        }
    }
    explicit operator bool() const { return static_cast<bool>(_unsubscribe); }

private:
    std::function<void()> _unsubscribe;
};

// A multicast of callbacks raised synchronously in subscription order. Callbacks removed while the
// event is being raised are not called; callbacks added while it is being raised wait for the next raise.
template <class... Args>
class Event {
public:
    using Callback = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    [[nodiscard]] Subscription Subscribe(Callback callback) {
        const std::uint64_t id = ++_slots->lastId;
        _slots->entries.push_back({id, std::make_shared<Callback>(std::move(callback))});
        return Subscription([weak = std::weak_ptr<Slots>(_slots), id] {
            if (auto slots = weak.lock()) {
                std::erase_if(slots->entries, [id](const Slot& s) { return s.id == id; });
            }
        });
    }

    void Raise(Args... args) const {
        // Copy the list first: a callback may subscribe or unsubscribe others.
        const std::vector<Slot> snapshot = _slots->entries;
        for (const Slot& slot : snapshot) {
            if (IsSubscribed(slot.id)) {
                (*slot.callback)(args...);
            }
        }
    }

    [[nodiscard]] std::size_t Count() const { return _slots->entries.size(); }

private:
    struct Slot {
        std::uint64_t id;
        std::shared_ptr<Callback> callback;
    };
    struct Slots {
        std::uint64_t lastId = 0;
        std::vector<Slot> entries;
    };

    bool IsSubscribed(std::uint64_t id) const {
        for (const Slot& s : _slots->entries) {
            if (s.id == id) {
                return true;
            }
        }
        return false;
    }

    std::shared_ptr<Slots> _slots = std::make_shared<Slots>();
};

} // namespace Engine
