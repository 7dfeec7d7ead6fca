#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <vector>

namespace engine {

// Tasks posted from any thread, run on the main thread in arrival order during a later frame.
//
// Work handed to another thread is expected: whoever hands it out takes a ticket, due a number of
// frames ahead, and the worker answers it with the tasks to run (Answer, or Posts made inside an
// AnswerScope). An answered ticket runs in the frame it is due, or the first frame after its
// answer came; tickets run in the order they were taken, before the plain posts. When the queue
// holds frames (headless runs and recordings), AwaitAnswers, which the engine calls at the end of
// every frame, waits until every ticket is answered: which frame an answer lands in then never
// depends on how fast a thread or a socket is.
class MainThreadQueue {
public:
    using Ticket = uint64_t;

    // While one lives on a thread, every Post from that thread to this queue joins the ticket;
    // the ticket counts as answered when the scope ends.
    class AnswerScope {
    public:
        AnswerScope(MainThreadQueue& queue, Ticket ticket);
        ~AnswerScope();
        AnswerScope(const AnswerScope&) = delete;
        AnswerScope& operator=(const AnswerScope&) = delete;

    private:
        friend class MainThreadQueue;
        MainThreadQueue& queue_;
        Ticket ticket_;
        AnswerScope* outer_;
    };

    void Post(std::function<void()> task);
    // From any thread. Due framesAhead frames after the current one (at least the next).
    Ticket Expect(int framesAhead = 1);
    // Answers a ticket with one task (may be empty: nothing to run).
    void Answer(Ticket ticket, std::function<void()> task);

    // Runs the tasks due in this frame that had arrived when the call began; tasks they post wait
    // for the next call. Holding frames, it first waits for the answers due now.
    void RunPending();
    // Tasks that have arrived and wait to run (plain ones and answered tickets).
    size_t pendingCount() const;
    // Tickets still waiting for their answer.
    size_t awaitedCount() const;

    // The engine's frame count, set at the start of each frame.
    void SetFrame(int frame);
    void SetHoldFrames(bool hold) { hold_ = hold; }
    bool holdsFrames() const { return hold_; }
    // Holding frames: waits until every ticket is answered, at most limit of wall time; a ticket
    // still unanswered then is logged and given up (its answer will run whenever it comes).
    void AwaitAnswers(std::chrono::milliseconds limit = kAnswerLimit);

    static constexpr std::chrono::milliseconds kAnswerLimit{60000};

private:
    struct Expected {
        int dueFrame = 0;
        bool answered = false;
        bool givenUp = false;
        std::vector<std::function<void()>> tasks;
    };
    // Waits under the lock for the tickets that pass the filter.
    template <class Which>
    void AwaitLocked(std::unique_lock<std::mutex>& lock, std::chrono::milliseconds limit, Which which);

    mutable std::mutex mutex_;
    std::condition_variable answered_;
    std::vector<std::function<void()>> tasks_;
    std::map<Ticket, Expected> expected_;
    Ticket nextTicket_ = 1;
    int frame_ = 0;
    bool hold_ = false;
};

}  // namespace engine
