/*
 * Runs posted tasks on one worker that starts lazily and can be stopped and started again. One
 * mutex guards the queue, the count of unfinished tasks and the thread handle. Tasks themselves
 * run without the lock, so they may post more.
 */
#include "services/device/ServiceThread.h"

#include "engine/core/Log.h"

namespace services {

void ServiceThread::Post(std::function<void()> task) {
    std::lock_guard lock(mutex_);
    // During a stop thread_ has been moved out and looks unstarted, so without this check a Post
    // would start a second worker.
    if (stopping_) return;
    tasks_.push_back(std::move(task));
    ++unfinished_;
    if (!thread_.joinable()) thread_ = std::jthread([this](std::stop_token stop) { Loop(stop); });
    wake_.notify_one();
}

void ServiceThread::Loop(std::stop_token stop) {
    for (;;) {
        std::function<void()> task;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, stop, [this] { return !tasks_.empty(); });
            // Checked before the queue is read, so a stop wins over tasks still waiting.
            if (stop.stop_requested()) return;
            task = std::move(tasks_.front());
            tasks_.pop_front();
        }
        task();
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
        // A thread cannot join itself.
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
    // With one task running and two waiting the count is 3; the running one brings it to 2, and
    // the dropped two are written off here.
    tasks_.clear();
    unfinished_ = 0;
    stopping_ = false;
    idle_.notify_all();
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
