#pragma once

#include "engine/core/ScopeGuard.h"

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
// A raise goes on safely when a callback destroys the event itself (a handler that destroys the event's
// owner): the callbacks subscribed when it began are still called. Subscribing and unsubscribing cost
// constant time (amortised), so ending many subscriptions at once is linear in total.
template <class... Args>
class Event {
public:
    using Callback = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    [[nodiscard]] Subscription Subscribe(Callback callback) {
        auto slot = std::make_shared<Slot>(std::move(callback));
        _slots->entries.push_back(slot);
        ++_slots->live;
        return Subscription([weakSlots = std::weak_ptr<Slots>(_slots), weakSlot = std::weak_ptr<Slot>(slot)] {
            const auto slots = weakSlots.lock();
            const auto ended = weakSlot.lock();
            if (slots && ended && ended->subscribed) {
                ended->subscribed = false;
                --slots->live;
                slots->CompactIfSparse();
            }
        });
    }

    void Raise(Args... args) const {
        // The list is held here, not through this event: a callback may destroy the event.
        const std::shared_ptr<Slots> slots = _slots;
        ++slots->raising;
        const ScopeGuard endRaise([&slots] {
            --slots->raising;
            slots->CompactIfSparse();
        });
        const std::size_t count = slots->entries.size();
        for (std::size_t i = 0; i < count; ++i) {
            // Held while it runs: a callback may end its own subscription.
            const std::shared_ptr<Slot> slot = slots->entries[i];
            if (slot->subscribed) {
                slot->callback(args...);
            }
        }
    }

    [[nodiscard]] std::size_t Count() const { return _slots->live; }

private:
    struct Slot {
        explicit Slot(Callback c) : callback(std::move(c)) {}
        Callback callback;
        bool subscribed = true;
    };
    struct Slots {
        std::vector<std::shared_ptr<Slot>> entries;
        std::size_t live = 0;
        int raising = 0;

        // Ended subscriptions are dropped in one pass once they are the majority, and never while a raise
        // walks the list by position.
        void CompactIfSparse() {
            if (raising == 0 && live * 2 < entries.size()) {
                std::erase_if(entries, [](const std::shared_ptr<Slot>& s) { return !s->subscribed; });
            }
        }
    };

    std::shared_ptr<Slots> _slots = std::make_shared<Slots>();
};

} // namespace Engine
