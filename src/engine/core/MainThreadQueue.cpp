/*
 * Collects tasks under a mutex and runs them in batches.
 */
#include "engine/core/MainThreadQueue.h"

#include <exception>
#include "engine/core/Log.h"

namespace engine {

void MainThreadQueue::Post(std::function<void()> task) {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
}

void MainThreadQueue::RunPending() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        // Taking the batch out lets the lock go before the tasks run; a task that posts would
        // otherwise lock the mutex its own thread holds.
        batch.swap(tasks_);
    }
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
    return tasks_.size();
}

}  // namespace engine
