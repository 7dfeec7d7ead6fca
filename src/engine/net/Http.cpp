/*
 * Turns requests into transfers for one worker thread and counts those not yet settled. Get and
 * Post fill in a request and go through Send, which counts it, builds the transfer on the calling
 * thread and then either fails it at once or passes it to the worker.
 */
#include "engine/net/Http.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/net/HttpTransfer.h"
#include "engine/net/HttpWorker.h"

namespace engine {

Http::Http() : worker_(std::make_unique<HttpWorker>()) {}

Http::~Http() = default;

void Http::Send(HttpRequest req, HostToken host, HttpCallback done) {
    Engine* engine = Engine::TryCurrent();
    if (!engine) {
        Log::Errorf("web request to {} dropped: no engine context is running", req.url);
        return;
    }
    // Counted until the last copy of the callback is gone, which happens on the main thread.
    ++*inFlight_;
    // A shared_ptr runs its deleter even for a null pointer, so the count drops when the last copy
    // of the callback dies, called or not. The deleter shares ownership of the counter, which may
    // thus outlive this object.
    std::shared_ptr<void> ticket(nullptr, [counter = inFlight_](void*) { --*counter; });
    auto counted = [done = std::move(done), ticket](const HttpResponse& r) {
        if (done) done(r);
    };
    auto transfer = std::make_unique<HttpTransfer>(std::move(req), std::move(host), std::move(counted),
                                                   &engine->mainThread());
    // After a failed setup there is no curl handle to run.
    if (!transfer->setupError().empty()) return transfer->Fail(transfer->setupError());
    worker_->Add(std::move(transfer));
}

void Http::Get(const std::string& url, HostToken host, HttpCallback done, double timeoutSeconds) {
    HttpRequest req;
    req.url = url;
    req.timeoutSeconds = timeoutSeconds;
    Send(std::move(req), std::move(host), std::move(done));
}

void Http::Post(const std::string& url, const std::string& body, const std::string& contentType,
                HostToken host, HttpCallback done, double timeoutSeconds) {
    HttpRequest req;
    req.method = "POST";
    req.url = url;
    req.body = body;
    if (!contentType.empty()) req.headers.emplace_back("Content-Type", contentType);
    req.timeoutSeconds = timeoutSeconds;
    Send(std::move(req), std::move(host), std::move(done));
}

}  // namespace engine
