// The shared version check: one run serves everyone who came before it started, and nobody who
// came while it ran.
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <vector>

#include "server/SharedRun.h"

namespace server_tests {
namespace {

TEST(SharedRunTest, AWaiterThatComesDuringARunWaitsForTheNextAndOneRunServesAllThatWaited) {
    std::atomic<int> runs = 0;
    std::promise<void> firstStarted, releaseFirst;
    auto release = releaseFirst.get_future().share();
    std::vector<std::promise<int>> seen(4);
    {
        server::SharedRun shared([&] {
            if (++runs == 1) {
                firstStarted.set_value();
                release.wait();  // the first run is under way until the test lets it go
            }
        });
        shared.After([&] { seen[0].set_value(runs); });
        firstStarted.get_future().wait();
        for (int i = 1; i < 4; ++i) shared.After([&, i] { seen[i].set_value(runs); });
        releaseFirst.set_value();
        EXPECT_EQ(seen[0].get_future().get(), 1);
        for (int i = 1; i < 4; ++i) EXPECT_EQ(seen[i].get_future().get(), 2) << "waiter " << i;
    }
    EXPECT_EQ(runs, 2);
}

TEST(SharedRunTest, StoppingServesWhoeverStillWaitsAndNeverRunsForNobody) {
    std::atomic<int> runs = 0, served = 0;
    {
        server::SharedRun idle([&] { ++runs; });
    }
    EXPECT_EQ(runs, 0);
    {
        server::SharedRun shared([&] { ++runs; });
        for (int i = 0; i < 50; ++i) shared.After([&] { ++served; });
    }
    EXPECT_EQ(served, 50);
    EXPECT_GE(runs, 1);
}

}  // namespace
}  // namespace server_tests
