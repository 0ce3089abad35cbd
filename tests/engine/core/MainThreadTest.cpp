/*
 * Checks that callables posted from a worker, or from a callable being drained, wait in a queue
 * until Drain runs them in posting order and returns their number.
 */
#include "engine/core/MainThread.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

TEST(MainThread, PostsFromWorkersRunInOrderOnDrain) {
    engine::MainThread::ResetStaticParams();
    engine::MainThread::BindToCurrentThread();
    std::vector<int> seen;
    std::thread worker([&] {
        for (int i = 0; i < 100; ++i) {
            engine::MainThread::Post([&seen, i] { seen.push_back(i); });
        }
    });
    // Joining first puts all 100 posts in the queue before Drain and leaves this thread alone with
    // the vector.
    worker.join();
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(engine::MainThread::Drain(), 100u);
    ASSERT_EQ(seen.size(), 100u);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(seen[i], i);
    }
}

TEST(MainThread, WorkPostedDuringDrainWaitsForNextDrain) {
    engine::MainThread::ResetStaticParams();
    int runs = 0;
    engine::MainThread::Post([&] {
        ++runs;
        engine::MainThread::Post([&] { ++runs; });
    });
    EXPECT_EQ(engine::MainThread::Drain(), 1u);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(engine::MainThread::Drain(), 1u);
    EXPECT_EQ(runs, 2);
}
