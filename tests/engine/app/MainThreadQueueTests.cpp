/*
 * Checks the queue that carries work from other threads to the one that calls Drain: order,
 * failures and closing.
 */
#include "engine/app/MainThreadQueue.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

using Engine::MainThreadQueue;

TEST(MainThreadQueue, RunsPostsFromOtherThreadsInOrderAndLaterPostsNextTime) {
    MainThreadQueue queue;
    std::vector<int> ran;
    std::thread worker([&] {
        for (int i = 0; i < 3; ++i) {
            queue.Post([&ran, i] { ran.push_back(i); });
        }
    });
    // Joining first puts 0, 1 and 2 in the queue ahead of 3.
    worker.join();
    queue.Post([&] {
        ran.push_back(3);
        queue.Post([&ran] { ran.push_back(4); });
    });
    // Item 3 posts 4 while the queue is being drained. That item waits for the next Drain, so work
    // that posts itself again cannot keep one Drain going forever.
    queue.Drain();
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3}));
    queue.Drain();
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST(MainThreadQueue, AFailingItemDoesNotDropTheRestAndAClosedQueueDropsWork) {
    MainThreadQueue queue;
    int ran = 0;
    queue.Post([] { throw std::runtime_error("reply handler failed"); });
    queue.Post([&ran] { ++ran; });
    queue.Drain();
    EXPECT_EQ(ran, 1);
    // One item is posted before Close and one after it; neither runs, so closing also discards
    // what was already waiting.
    queue.Post([&ran] { ++ran; });
    queue.Close();
    queue.Post([&ran] { ++ran; });
    queue.Drain();
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(queue.IsClosed());
}

} // namespace
