/*
 * Gathers tasks from several threads under one mutex and runs them as a batch on the thread that
 * calls RunPending. A task goes either to the plain list or into the entry of a ticket taken with
 * Expect, where it stays until the ticket is answered and its due frame is reached. Due frames are
 * compared with the count given to SetFrame, so that count must move on before RunPending is
 * called. Answer wakes the waits that hold a frame through the condition variable.
 */
#include "engine/core/MainThreadQueue.h"

#include <algorithm>
#include <exception>
#include "engine/core/Log.h"

namespace engine {
namespace {
// The innermost answer scope of this thread.
thread_local MainThreadQueue::AnswerScope* currentScope = nullptr;
}  // namespace

MainThreadQueue::AnswerScope::AnswerScope(MainThreadQueue& queue, Ticket ticket)
    : queue_(queue), ticket_(ticket), outer_(currentScope) {
    currentScope = this;
}

MainThreadQueue::AnswerScope::~AnswerScope() {
    currentScope = outer_;
    // The empty task only closes the ticket, because tasks posted inside the scope are already in
    // its entry. If the ticket was answered earlier, this does nothing.
    queue_.Answer(ticket_, nullptr);
}

void MainThreadQueue::Post(std::function<void()> task) {
    std::lock_guard lock(mutex_);
    // Scopes nest, so the search goes from the innermost outwards, past scopes of other queues and
    // tickets already answered. When none fits, the task becomes a plain post.
    for (AnswerScope* s = currentScope; s; s = s->outer_) {
        if (&s->queue_ != this) continue;
        if (auto it = expected_.find(s->ticket_); it != expected_.end() && !it->second.answered) {
            it->second.tasks.push_back(std::move(task));
            return;
        }
    }
    tasks_.push_back(std::move(task));
}

MainThreadQueue::Ticket MainThreadQueue::Expect(int framesAhead) {
    std::lock_guard lock(mutex_);
    Ticket t = nextTicket_++;
    Expected e;
    // In frame 10, Expect(3) is due in frame 13, and Expect(0) is raised to frame 11.
    e.dueFrame = frame_ + std::max(1, framesAhead);
    expected_.emplace(t, std::move(e));
    return t;
}

void MainThreadQueue::Answer(Ticket ticket, std::function<void()> task) {
    std::lock_guard lock(mutex_);
    auto it = expected_.find(ticket);
    // A second answer, or one for a ticket already run and erased, is dropped together with its
    // task.
    if (it == expected_.end() || it->second.answered) return;
    if (task) it->second.tasks.push_back(std::move(task));
    it->second.answered = true;
    answered_.notify_all();
}

void MainThreadQueue::SetFrame(int frame) {
    std::lock_guard lock(mutex_);
    frame_ = frame;
}

template <class Which>
void MainThreadQueue::AwaitLocked(std::unique_lock<std::mutex>& lock, std::chrono::milliseconds limit,
                                  Which which) {
    auto waiting = [&] {
        return std::any_of(expected_.begin(), expected_.end(), [&](const auto& e) {
            return !e.second.answered && !e.second.givenUp && which(e.second);
        });
    };
    // The wait releases the lock while it sleeps; otherwise Answer could not get in to end it.
    if (answered_.wait_for(lock, limit, [&] { return !waiting(); })) return;
    for (auto& [ticket, e] : expected_) {
        if (e.answered || e.givenUp || !which(e)) continue;
        // A ticket given up no longer counts as waiting, so it costs the full limit only once.
        e.givenUp = true;
        Log::Errorf(
            "work handed to another thread in frame {} gave no answer within {} s; frames go on "
            "without it",
            e.dueFrame - 1, limit.count() / 1000);
    }
}

void MainThreadQueue::AwaitAnswers(std::chrono::milliseconds limit) {
    if (!hold_) return;
    std::unique_lock lock(mutex_);
    AwaitLocked(lock, limit, [](const Expected&) { return true; });
}

void MainThreadQueue::RunPending() {
    std::vector<std::function<void()>> batch;
    {
        std::unique_lock lock(mutex_);
        if (hold_)
            AwaitLocked(lock, kAnswerLimit, [this](const Expected& e) { return e.dueFrame <= frame_; });
        for (auto it = expected_.begin(); it != expected_.end();) {
            // An answer that came early stays here until its frame; an unanswered ticket stays
            // even when overdue.
            if (!it->second.answered || it->second.dueFrame > frame_) {
                ++it;
                continue;
            }
            for (auto& task : it->second.tasks) batch.push_back(std::move(task));
            it = expected_.erase(it);
        }
        for (auto& task : tasks_) batch.push_back(std::move(task));
        tasks_.clear();
    }
    // Tasks run with the lock released, since they may call Post or Expect, which take the same
    // non-recursive mutex.
    for (auto& task : batch) {
        try {
            task();
        } catch (const std::exception& e) {
            Log::Errorf("main-thread task failed: {}", e.what());
        }
    }
}

size_t MainThreadQueue::pendingCount() const {
    std::lock_guard lock(mutex_);
    return tasks_.size() + size_t(std::count_if(expected_.begin(), expected_.end(),
                                                [](const auto& e) { return e.second.answered; }));
}

size_t MainThreadQueue::awaitedCount() const {
    std::lock_guard lock(mutex_);
    return size_t(
        std::count_if(expected_.begin(), expected_.end(), [](const auto& e) { return !e.second.answered; }));
}

}  // namespace engine
