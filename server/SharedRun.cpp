#include "server/SharedRun.h"

namespace server {

SharedRun::~SharedRun() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
}

void SharedRun::After(Waiter waiter) {
    {
        std::lock_guard lock(mutex_);
        waiting_.push_back(std::move(waiter));
        if (!thread_.joinable()) thread_ = std::thread([this] { Loop(); });
    }
    wake_.notify_one();
}

void SharedRun::Loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
        if (waiting_.empty()) return;  // stopping, and nobody is left waiting
        std::vector<Waiter> batch;
        batch.swap(waiting_);  // who comes from here on waits for the next run
        lock.unlock();
        task_();
        for (Waiter& waiter : batch) waiter();
        batch.clear();  // what the waiters hold goes before the next run
        lock.lock();
    }
}

}  // namespace server
