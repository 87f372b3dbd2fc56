#include "engine/core/Event.h"

#include <gmock/gmock.h>
#include <memory>
#include <vector>

namespace {

using testing::ElementsAre;

// An object that raises an event it owns, as a service or a window does.
struct Owner {
    Engine::Event<int> changed;
};

TEST(Events, ARaiseSurvivesAHandlerThatDestroysTheEventsOwner) {
    auto owner = std::make_unique<Owner>();
    std::vector<int> seen;
    Engine::Subscription first = owner->changed.Subscribe([&](int v) { seen.push_back(v); });
    Engine::Subscription destroyer = owner->changed.Subscribe([&](int) { owner.reset(); });
    Engine::Subscription last = owner->changed.Subscribe([&](int v) { seen.push_back(v * 10); });
    owner->changed.Raise(4);
    EXPECT_EQ(owner, nullptr);
    EXPECT_THAT(seen, ElementsAre(4, 40)) << "the handlers subscribed when the raise began are all called";
    first.Reset(); // ending a subscription of a gone event does nothing
}

TEST(Events, ManySubscriptionsEndInAnyOrderAndTheRestStayInOrder) {
    Engine::Event<> event;
    std::vector<int> seen;
    std::vector<Engine::Subscription> subscriptions;
    for (int i = 0; i < 1000; ++i) {
        subscriptions.push_back(event.Subscribe([&seen, i] { seen.push_back(i); }));
    }
    for (int i = 0; i < 1000; ++i) {
        if (i % 3 != 0) {
            subscriptions[static_cast<std::size_t>(i)].Reset();
        }
    }
    EXPECT_EQ(event.Count(), 334U);
    event.Raise();
    ASSERT_EQ(seen.size(), 334U);
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i], static_cast<int>(i) * 3);
    }
    // A handler that subscribes during a raise is called from the next raise on.
    seen.clear();
    Engine::Subscription added;
    Engine::Subscription adder = event.Subscribe([&] {
        if (!added) {
            added = event.Subscribe([&] { seen.push_back(-1); });
        }
    });
    subscriptions.clear();
    event.Raise();
    EXPECT_TRUE(seen.empty());
    event.Raise();
    EXPECT_THAT(seen, ElementsAre(-1));
}

} // namespace
