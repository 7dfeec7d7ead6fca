#pragma once
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace server {

// One task run on behalf of many waiters, on a thread of its own. A waiter that comes while the
// task is idle starts a run at once; one that comes while a run is under way waits for the next
// run, which starts as soon as the current one returns. After each run, the waiters it was
// started for are resumed on that thread, in the order they came.
class SharedRun {
public:
    using Task = std::function<void()>;
    using Waiter = std::function<void()>;

    explicit SharedRun(Task task) : task_(std::move(task)) {}
    // Serves whoever still waits, then stops.
    ~SharedRun();
    SharedRun(const SharedRun&) = delete;
    SharedRun& operator=(const SharedRun&) = delete;

    void After(Waiter waiter);

private:
    void Loop();

    Task task_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<Waiter> waiting_;
    bool stopping_ = false;
    std::thread thread_;  // started by the first waiter
};

}  // namespace server
