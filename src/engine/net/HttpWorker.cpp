/*
 * Moves requests from their callers to a single thread that runs them all. Add puts a transfer in
 * arrivals_ under the lock and wakes the loop; the loop adopts it into running_, lets curl work,
 * delivers what finished, abandons orphans and sleeps. Only the worker thread touches running_
 * until it has been joined.
 */
#include "engine/net/HttpWorker.h"

#include <algorithm>
#include "engine/core/Log.h"

namespace engine {
namespace {
constexpr int kHostCheckMs = 50;  // how soon a request whose host went is abandoned
constexpr int kIdleWaitMs = 1000;

// Must run before a curl handle is made. Http builds its worker in its constructor, so this also
// comes before the handles that HttpTransfer creates in Send.
void InitCurlOnce() {
    static const bool ready = [] {
        CURLcode rc = curl_global_init(CURL_GLOBAL_DEFAULT);
        if (rc != CURLE_OK) Log::Errorf("web requests cannot start: {}", curl_easy_strerror(rc));
        return rc == CURLE_OK;
    }();
    (void)ready;
}
}  // namespace

HttpWorker::HttpWorker() {
    InitCurlOnce();
    multi_ = curl_multi_init();
    if (!multi_) Log::Error("web requests cannot start: no curl multi handle");
    thread_ = std::thread([this] { Run(); });
}

HttpWorker::~HttpWorker() {
    stopping_ = true;
    if (multi_) curl_multi_wakeup(multi_);
    // Once the thread is joined, running_ can be used here. Handles leave the multi handle before
    // their transfers clean them up, and the remaining callbacks are destroyed without being
    // called.
    thread_.join();
    for (auto& t : running_) curl_multi_remove_handle(multi_, t->handle());
    running_.clear();
    arrivals_.clear();
    if (multi_) curl_multi_cleanup(multi_);
}

void HttpWorker::Add(std::unique_ptr<HttpTransfer> transfer) {
    if (!multi_) return transfer->Fail("web requests are not available");
    {
        std::lock_guard lock(mutex_);
        arrivals_.push_back(std::move(transfer));
    }
    // A wake-up sent before the worker reaches curl_multi_poll makes that poll return at once, so
    // an arrival need not wait out the sleep.
    curl_multi_wakeup(multi_);
}

void HttpWorker::Run() {
    if (!multi_) return;
    while (!stopping_) {
        AdoptArrivals();
        int stillRunning = 0;
        curl_multi_perform(multi_, &stillRunning);
        // Runs before the orphan check, so a finished transfer whose host is gone is still
        // delivered; the queued task then drops the answer.
        FinishDone();
        AbandonOrphans();
        curl_multi_poll(multi_, nullptr, 0, running_.empty() ? kIdleWaitMs : kHostCheckMs, nullptr);
    }
}

void HttpWorker::AdoptArrivals() {
    std::vector<std::unique_ptr<HttpTransfer>> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(arrivals_);
    }
    for (auto& t : batch) {
        CURLMcode rc = curl_multi_add_handle(multi_, t->handle());
        if (rc != CURLM_OK) {
            t->Fail(curl_multi_strerror(rc));
            continue;
        }
        running_.push_back(std::move(t));
    }
}

void HttpWorker::FinishDone() {
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        CURLcode result = msg->data.result;  // msg dies with the handle's removal
        if (auto t = Remove(msg->easy_handle)) t->Finish(result);
    }
}

void HttpWorker::AbandonOrphans() {
    // Collected first because Remove erases from running_, which would invalidate the loop over
    // it.
    std::vector<CURL*> orphans;
    for (auto& t : running_)
        if (t->orphaned()) orphans.push_back(t->handle());
    for (CURL* h : orphans)
        if (auto t = Remove(h)) t->Abandon();
}

std::unique_ptr<HttpTransfer> HttpWorker::Remove(CURL* handle) {
    auto it =
        std::find_if(running_.begin(), running_.end(), [handle](auto& t) { return t->handle() == handle; });
    if (it == running_.end()) return nullptr;
    curl_multi_remove_handle(multi_, handle);
    std::unique_ptr<HttpTransfer> t = std::move(*it);
    running_.erase(it);
    return t;
}

}  // namespace engine
