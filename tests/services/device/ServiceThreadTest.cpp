/*
 * Checks the services' background thread: tasks run in posting order off the caller, and Stop
 * finishes the running task, drops the queued ones and leaves the thread usable.
 */
#include <gtest/gtest.h>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>
#include "services/device/ServiceThread.h"

using namespace std::chrono_literals;
using services::ServiceThread;

TEST(ServiceThreadTest, RunsTasksInOrderOffTheCallingThread) {
    ServiceThread thread;
    std::mutex mutex;
    std::vector<int> order;
    // Starts true and any task on the caller's thread clears it; atomic because the tasks write it
    // elsewhere.
    std::atomic<bool> offCaller{true};
    const auto caller = std::this_thread::get_id();
    for (int i = 0; i < 5; ++i)
        thread.Post([&, i] {
            if (std::this_thread::get_id() == caller) offCaller = false;
            std::lock_guard lock(mutex);
            order.push_back(i);
        });
    ASSERT_TRUE(thread.WaitIdle(5s));
    EXPECT_FALSE(thread.busy());
    EXPECT_TRUE(offCaller);
    std::lock_guard lock(mutex);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST(ServiceThreadTest, StopWaitsForTheRunningTaskAndDropsTheRest) {
    ServiceThread thread;
    std::atomic<bool> started{false}, firstDone{false}, secondRan{false};
    thread.Post([&] {
        started = true;
        std::this_thread::sleep_for(50ms);  // still running when Stop comes
        firstDone = true;
    });
    thread.Post([&] { secondRan = true; });
    // Stop drops tasks that haven't begun, so the first must be seen running before it is called.
    // The loop gives up after 5000 sleeps of 1 ms.
    for (int i = 0; i < 5000 && !started; ++i) std::this_thread::sleep_for(1ms);
    ASSERT_TRUE(started);
    thread.Stop();
    EXPECT_TRUE(firstDone);
    EXPECT_FALSE(secondRan);
    EXPECT_FALSE(thread.busy());

    // A later task starts the thread again.
    thread.Post([&] { secondRan = true; });
    ASSERT_TRUE(thread.WaitIdle(5s));
    EXPECT_TRUE(secondRan);
}
