#include "services/device/ServiceThread.h"

#include <optional>
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace services {

ServiceThread::ServiceThread() {
    engine::Engine* e = engine::Engine::TryCurrent();
    queue_ = e ? &e->mainThread() : nullptr;
}

void ServiceThread::Post(std::function<void()> task) {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    tasks_.push_back({std::move(task), queue_ ? queue_->Expect() : 0});
    ++unfinished_;
    if (!thread_.joinable()) thread_ = std::jthread([this](std::stop_token stop) { Loop(stop); });
    wake_.notify_one();
}

void ServiceThread::Loop(std::stop_token stop) {
    for (;;) {
        Task task;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, stop, [this] { return !tasks_.empty(); });
            if (stop.stop_requested()) return;
            task = std::move(tasks_.front());
            tasks_.pop_front();
        }
        // The task counts as finished before its ticket is answered: a frame that waited for the
        // answer finds the thread idle.
        std::optional<engine::MainThreadQueue::AnswerScope> answer;
        if (queue_) answer.emplace(*queue_, task.ticket);
        task.fn();
        std::lock_guard lock(mutex_);
        --unfinished_;
        idle_.notify_all();
    }
}

void ServiceThread::Stop() {
    std::jthread running;
    {
        std::lock_guard lock(mutex_);
        if (!thread_.joinable()) return;
        if (thread_.get_id() == std::this_thread::get_id()) {
            engine::Log::Error("a service thread was asked to stop from one of its own callbacks; ignored");
            return;
        }
        running = std::move(thread_);
        stopping_ = true;
    }
    // Not under the lock: the running task may post.
    running.request_stop();
    running.join();
    std::lock_guard lock(mutex_);
    Drop(tasks_);
    unfinished_ = 0;
    stopping_ = false;
    idle_.notify_all();
}

// Dropped tasks answer their tickets with nothing, so no frame waits for them.
void ServiceThread::Drop(std::deque<Task>& tasks) {
    if (queue_)
        for (const Task& t : tasks) queue_->Answer(t.ticket, nullptr);
    tasks.clear();
}

bool ServiceThread::busy() const {
    std::lock_guard lock(mutex_);
    return unfinished_ > 0;
}

bool ServiceThread::WaitIdle(std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    return idle_.wait_for(lock, timeout, [this] { return unfinished_ == 0; });
}

}  // namespace services
