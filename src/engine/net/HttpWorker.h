#pragma once
#include <curl/curl.h>
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>
#include "engine/net/HttpTransfer.h"

namespace engine {

// The thread that runs every transfer at once on one curl multi handle. It wakes when a request
// arrives, when curl has work, and a few times a second to abandon requests whose host is gone.
// Destroying it cancels what is still running and joins the thread.
class HttpWorker {
public:
    HttpWorker();
    ~HttpWorker();
    HttpWorker(const HttpWorker&) = delete;
    HttpWorker& operator=(const HttpWorker&) = delete;

    // From any thread.
    void Add(std::unique_ptr<HttpTransfer> transfer);

private:
    void Run();
    void AdoptArrivals();
    void FinishDone();
    void AbandonOrphans();
    std::unique_ptr<HttpTransfer> Remove(CURL* handle);

    CURLM* multi_;
    std::mutex mutex_;
    std::vector<std::unique_ptr<HttpTransfer>> arrivals_;  // guarded by mutex_
    std::vector<std::unique_ptr<HttpTransfer>> running_;   // the worker's own
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

}  // namespace engine
