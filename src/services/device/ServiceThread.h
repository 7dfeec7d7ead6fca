#pragma once
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <stop_token>
#include <thread>

namespace services {

// The thread a platform SDK raises its callbacks on. The stand-ins answer through one so that
// the game's hand-over to the main thread is exercised for real. Tasks run one at a time in the
// order they were posted; the thread starts with the first task.
class ServiceThread {
public:
    ServiceThread() = default;
    ~ServiceThread() { Stop(); }
    ServiceThread(const ServiceThread&) = delete;
    ServiceThread& operator=(const ServiceThread&) = delete;

    void Post(std::function<void()> task);
    // Drops the tasks that have not started and waits for the running one. Tasks posted while it
    // stops are dropped too; a later Post starts the thread again.
    void Stop();
    // A task waits or runs.
    bool busy() const;
    // Waits until no task waits or runs, at most timeout; false when still busy.
    bool WaitIdle(std::chrono::milliseconds timeout) const;

private:
    void Loop(std::stop_token stop);

    mutable std::mutex mutex_;
    std::condition_variable_any wake_;
    mutable std::condition_variable idle_;
    std::deque<std::function<void()>> tasks_;
    int unfinished_ = 0;  // waiting plus running
    bool stopping_ = false;
    std::jthread thread_;
};

}  // namespace services
