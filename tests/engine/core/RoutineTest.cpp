/*
 * Checks when coroutines started on a component run, wait, finish and stop. StartRoutine runs the
 * body at once up to its first wait, and frames resume it from there, so a counter reads one more
 * than the number of frames stepped. Stopping the routine, destroying its host or deactivating the
 * host's node ends it.
 */
#include <gtest/gtest.h>
#include <vector>
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {
class Host : public Component {};

// Never returns, so it ends only when something outside stops it.
Routine CountFrames(int* counter) {
    for (;;) {
        ++*counter;
        co_await NextFrame{};
    }
}

Routine Child(std::vector<std::string>* log) {
    log->push_back("child start");
    co_await NextFrame{};
    log->push_back("child end");
}

Routine Parent(std::vector<std::string>* log) {
    log->push_back("parent start");
    // The child starts at once inside this wait, and the parent goes on in the same frame in which
    // the child ends.
    co_await Child(log);
    log->push_back("parent end");
}
}  // namespace

class RoutineTest : public testing_support::EngineTest {};

TEST_F(RoutineTest, RunsAtOnceToFirstWaitThenOncePerFrame) {
    auto* host = root()->CreateChild("host")->AddComponent<Host>();
    int n = 0;
    host->StartRoutine(CountFrames(&n));
    EXPECT_EQ(n, 1);
    StepFrames(3);
    EXPECT_EQ(n, 4);
}

TEST_F(RoutineTest, NeverResumesAfterHostIsDestroyedOrDeactivated) {
    Node* a = root()->CreateChild("a");
    Node* b = root()->CreateChild("b");
    int na = 0, nb = 0;
    a->AddComponent<Host>()->StartRoutine(CountFrames(&na));
    b->AddComponent<Host>()->StartRoutine(CountFrames(&nb));
    Destroy(a);
    b->SetActive(false);
    StepFrames(5);
    EXPECT_EQ(na, 1);
    EXPECT_EQ(nb, 1);
    // Both routines are gone from the scheduler, not merely paused.
    EXPECT_EQ(engine().routines().runningCount(), 0u);
}

TEST_F(RoutineTest, AwaitingAnotherRoutineContinuesWhenItEnds) {
    auto* host = root()->CreateChild("host")->AddComponent<Host>();
    std::vector<std::string> log;
    host->StartRoutine(Parent(&log));
    EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start"}));
    StepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start", "child end", "parent end"}));
}

TEST_F(RoutineTest, WaitSecondsFollowsScaledTimeInFrames) {
    auto* host = root()->CreateChild("host")->AddComponent<Host>();
    bool done = false;
    // The flag is passed as a parameter because a coroutine copies its parameters into its own
    // frame, while captures stay in the lambda object.
    auto wait = [](bool* d) -> Routine {
        co_await WaitSeconds(1.0);
        *d = true;
    };
    host->StartRoutine(wait(&done));
    // A stepped frame lasts 1/60 second, so one second ends on frame 60 and not on frame 59.
    StepFrames(59);
    EXPECT_FALSE(done);
    StepFrames(1);
    EXPECT_TRUE(done);

    done = false;
    // At half speed each frame adds 1/120 second of scaled time, so the same wait takes 120
    // frames.
    engine().time().timeScale = 0.5f;
    host->StartRoutine(wait(&done));
    StepFrames(119);
    EXPECT_FALSE(done);
    StepFrames(1);
    EXPECT_TRUE(done);
}

TEST_F(RoutineTest, StopOneAndStopAll) {
    auto* host = root()->CreateChild("host")->AddComponent<Host>();
    int n1 = 0, n2 = 0;
    RoutineHandle h1 = host->StartRoutine(CountFrames(&n1));
    host->StartRoutine(CountFrames(&n2));
    host->StopRoutine(h1);
    StepFrames(2);
    EXPECT_EQ(n1, 1);
    // One run at the start plus two frames gives 3; the stopped routine stays at 1.
    EXPECT_EQ(n2, 3);
    host->StopAllRoutines();
    StepFrames(2);
    EXPECT_EQ(n2, 3);
}
