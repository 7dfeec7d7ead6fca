/*
 * Checks a list of handlers held under the address of a key, one per key and called in the order
 * added. Most of it concerns handlers that change the list while it is being run: a removal counts
 * at once, an addition from the next run. Each handler leaves a trace in a string or a counter,
 * which is then compared.
 */
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include "game/ui/AnimationUIEvent.h"

using Vexbrook::AnimationUIEvent;

namespace {
// Distinct keys for subscribers.
const int kA = 0, kB = 0, kC = 0;
}  // namespace

TEST(AnimationUIEventTest, HandlersRunInOrderOncePerKey) {
    AnimationUIEvent event;
    std::string calls;
    event.Add(&kA, [&] { calls += "a"; });
    event.Add(&kB, [&] { calls += "b"; });
    event.Add(&kA, [&] { calls += "A"; });  // already held: not added again
    event.Invoke();
    EXPECT_EQ(calls, "ab");
    event.Remove(&kA);
    EXPECT_FALSE(event.Contains(&kA));
    event.Invoke();
    EXPECT_EQ(calls, "abb");
}

TEST(AnimationUIEventTest, ChangesWhileRunningTakeEffectSafely) {
    AnimationUIEvent event;
    std::string calls;
    event.Add(&kA, [&] {
        calls += "a";
        event.Remove(&kB);                      // later in this run: does not run
        event.Add(&kC, [&] { calls += "c"; });  // runs from the next run
        event.Remove(&kA);                      // itself, while running
        calls += "!";
    });
    event.Add(&kB, [&] { calls += "b"; });
    event.Invoke();
    EXPECT_EQ(calls, "a!");
    EXPECT_TRUE(event.Contains(&kC));
    event.Invoke();
    EXPECT_EQ(calls, "a!c");
}

TEST(AnimationUIEventTest, AHandlerThatUnsubscribesItselfKeepsWhatItHoldsUntilItReturns) {
    AnimationUIEvent event;
    auto held = std::make_shared<int>(5);
    std::weak_ptr<int> watch = held;
    int seen = 0;
    event.Add(&kA, [&event, &seen, held] {
        event.Remove(&kA);
        seen = *held;
    });
    // The handler's own copy is now the sole owner. Had Remove destroyed the handler in the middle
    // of its call, reading held would touch freed memory.
    held.reset();
    event.Invoke();
    EXPECT_EQ(seen, 5);
    EXPECT_TRUE(watch.expired());  // let go once the run is over
}

TEST(AnimationUIEventTest, RemovedThenAddedAgainInOneRunRunsNextTime) {
    AnimationUIEvent event;
    int runs = 0;
    // A named function can capture itself by reference and so add itself again. If the new entry
    // ran in the same run, the count would pass 2.
    std::function<void()> handler = [&] {
        ++runs;
        event.Remove(&kA);
        event.Add(&kA, handler);
    };
    event.Add(&kA, handler);
    event.Invoke();
    event.Invoke();
    EXPECT_EQ(runs, 2);
    EXPECT_TRUE(event.Contains(&kA));
}
