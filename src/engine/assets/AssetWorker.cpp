/*
 * Runs posted jobs one after another on a thread that the first Post starts, with one mutex
 * guarding the queue and the stop flag that the destructor sets before it wakes and joins the
 * loop.
 */
#include "engine/assets/AssetWorker.h"

#include <exception>
#include "engine/core/Log.h"

namespace engine {

AssetWorker::~AssetWorker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    // Waits for a job already running to finish.
    if (thread_.joinable()) thread_.join();
}

void AssetWorker::Post(std::function<void()> job) {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
    if (!thread_.joinable()) thread_ = std::thread([this] { Loop(); });
    wake_.notify_one();
}

void AssetWorker::Loop() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        try {
            // Runs outside the lock, so a job can Post more work without deadlocking.
            job();
        } catch (const std::exception& e) {
            Log::Errorf("asset loader job failed: {}", e.what());
        }
    }
}

}  // namespace engine
