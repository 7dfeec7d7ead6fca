#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <stop_token>
#include <thread>

namespace engine {
class MainThreadQueue;
}

namespace services {

// The thread a platform SDK raises its callbacks on. The stand-ins answer through one so that
// the game's hand-over to the main thread is exercised for real. Tasks run one at a time in the
// order they were posted; the thread starts with the first task. Each task is expected by the
// main-thread queue of the context it was made in: what it posts there runs in the next frame,
// and a frame that holds waits for it (a headless run).
class ServiceThread {
public:
    ServiceThread();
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
    struct Task {
        std::function<void()> fn;
        uint64_t ticket;
    };
    void Loop(std::stop_token stop);
    void Drop(std::deque<Task>& tasks);

    mutable std::mutex mutex_;
    std::condition_variable_any wake_;
    mutable std::condition_variable idle_;
    engine::MainThreadQueue* queue_;
    std::deque<Task> tasks_;
    int unfinished_ = 0;  // waiting plus running
    bool stopping_ = false;
    std::jthread thread_;
};

}  // namespace services
