/*
 * Tests a queue that brings work from other threads into the engine's frames. Expect hands out a
 * ticket due in a later frame, Answer fills it from whichever thread has the result, and
 * RunPending runs what is due on the calling thread. Joins and a promise fix the order between
 * threads, so the expected logs do not depend on timing.
 */
#include <gtest/gtest.h>
#include <chrono>
#include <future>
#include <string>
#include <thread>
#include "engine/core/MainThreadQueue.h"

using engine::MainThreadQueue;
using namespace std::chrono_literals;

namespace {

// Runs the queue as the engine does: the frame number first, then the tasks.
std::string RunFrame(MainThreadQueue& q, int frame, std::string& log) {
    // Tickets fall due by frame number, so it must be set before the tasks run.
    q.SetFrame(frame);
    log.clear();
    q.RunPending();
    return log;
}

TEST(MainThreadQueue, AnswersRunInTheFrameTheyAreDueInTicketOrderBeforePlainPosts) {
    MainThreadQueue q;
    std::string log;
    const auto later = q.Expect(3);  // due in frame 3
    const auto first = q.Expect();   // due in frame 1
    const auto second = q.Expect();
    q.Post([&] { log += "p"; });
    // Answered out of order, from other threads.
    std::thread([&] { q.Answer(second, [&] { log += "2"; }); }).join();
    // This ticket is the oldest and is answered before frame 1, yet must wait for frame 3.
    std::thread([&] { q.Answer(later, [&] { log += "L"; }); }).join();
    std::thread([&] { q.Answer(first, [&] { log += "1"; }); }).join();
    EXPECT_EQ(RunFrame(q, 1, log), "12p");
    EXPECT_EQ(RunFrame(q, 2, log), "");
    EXPECT_EQ(RunFrame(q, 3, log), "L");
    EXPECT_EQ(q.pendingCount(), 0u);
}

TEST(MainThreadQueue, PostsMadeWhileAnsweringJoinTheTicket) {
    MainThreadQueue q;
    std::string log;
    const auto t = q.Expect();
    q.Post([&] { log += "p"; });
    std::thread([&] {
        // Closing the scope settles the ticket, so none is awaited after the join.
        MainThreadQueue::AnswerScope answer(q, t);
        q.Post([&] { log += "a"; });
        q.Post([&] { log += "b"; });
    }).join();
    EXPECT_EQ(q.awaitedCount(), 0u);
    EXPECT_EQ(RunFrame(q, 1, log), "abp");
}

TEST(MainThreadQueue, AHoldingQueueWaitsForTheAnswerDueNow) {
    MainThreadQueue q;
    q.SetHoldFrames(true);
    std::string log;
    const auto t = q.Expect();
    std::thread worker([&] { q.Answer(t, [&] { log += "a"; }); });
    // The worker may answer before or during this call; holding makes both give the same log.
    EXPECT_EQ(RunFrame(q, 1, log), "a");
    worker.join();
}

TEST(MainThreadQueue, AFreeQueueRunsAnAnswerInTheFirstFrameAfterItCame) {
    MainThreadQueue q;
    std::string log;
    const auto t = q.Expect();
    std::promise<void> frameOne;
    std::thread worker([&] {
        // Keeps the answer back until frame 1 is over; a queue that waited here would never
        // return.
        frameOne.get_future().wait();
        q.Answer(t, [&] { log += "a"; });
    });
    EXPECT_EQ(RunFrame(q, 1, log), "");
    frameOne.set_value();
    worker.join();
    EXPECT_EQ(RunFrame(q, 2, log), "a");
}

TEST(MainThreadQueue, AnAnswerThatNeverComesIsGivenUpAfterTheLimit) {
    MainThreadQueue q;
    q.SetHoldFrames(true);
    const auto t = q.Expect();
    const auto start = std::chrono::steady_clock::now();
    q.AwaitAnswers(20ms);
    // A wide margin over 20 ms, so a slow machine does not fail the test.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
    // Giving up ends the wait, not the ticket, which can still be answered.
    EXPECT_EQ(q.awaitedCount(), 1u);
    std::string log;
    q.Answer(t, [&] { log += "late"; });
    EXPECT_EQ(RunFrame(q, 1, log), "late");
}

}  // namespace
